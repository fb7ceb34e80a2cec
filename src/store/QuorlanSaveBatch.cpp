#include "QuorlanSaveBatch.h"

#include "store/VEKUtSaveBatch.h"
#include "store/VEKUtStoredValues.h"

namespace {

// Plain values, zero from the moment the library is mapped: a batch may open during static
// initialisation.
int gOpen = 0;             // batches open now
bool gPending = false;     // a saved change waits for the write
bool gRegistered = false;  // the exit handler is registered and has not run

void WritePending() {
  if (!gPending) return;
  gPending = false;
  // Written now, whatever batches are open: SaveDebugVariables must not defer it again.
  const int open = gOpen;
  gOpen = 0;
  SaveDebugVariables();
  gOpen = open;
}

// At exit, or when the module that registered it is unloaded: the batches open then never
// close, or close later and find nothing pending.
void WritePendingAtExit() {
  gRegistered = false;
  WritePending();
}

}  // namespace

bool DeferSaveToBatch() {
  if (gOpen == 0) return false;
  gPending = true;
  return true;
}

void QuorlanSaveBatch::Open(int (*registerAtExit)(void (*handler)())) {
  ++gOpen;
  if (!gRegistered) gRegistered = registerAtExit(&WritePendingAtExit) == 0;
}

QuorlanSaveBatch::~QuorlanSaveBatch() {
  if (gOpen > 0 && --gOpen == 0) WritePending();
}
