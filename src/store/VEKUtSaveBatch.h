// The state of the open save batches (QuorlanSaveBatch), for the saving point.
#ifndef VEK_UT_SAVE_BATCH_H
#define VEK_UT_SAVE_BATCH_H

// Returns true when a batch is open: the save is then left pending, for the last batch to close.
// Never throws.
bool DeferSaveToBatch();

#endif  // VEK_UT_SAVE_BATCH_H
