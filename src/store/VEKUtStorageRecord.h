// What the store did last, kept for QuorlanGetStorageStatus: the start-up read's outcome and the
// last save's. Recording never throws and never allocates on a save that writes; a text that
// cannot be copied for want of memory stays empty.
#ifndef VEK_UT_STORAGE_RECORD_H
#define VEK_UT_STORAGE_RECORD_H

#include "NOXUnicodeString.h"
#include "QuorlanStorageStatus.h"

// The start-up read ended so; `error` is the parser's description, or empty.
void RecordRead(QuorlanStartupRead read, int valuesRead = 0, const NOXUnicodeString& error = {});
// The file is there but the parser's `status` (VEKMpeXMLParser) says it could not be used, for
// the reason in `error`.
void RecordUnread(long status, const NOXUnicodeString& error);
// The unreadable file is waiting to be kept aside for this reason; a read recorded before keeps
// its count.
void RecordReadKeptBack(QuorlanStartupRead reason);
// A save kept the unreadable file as "<file>.bad".
void RecordKeptAside();
// A save wrote the whole file now.
void RecordWritten();
// A save wrote nothing, for `result`; `systemError` is the system's code behind it, or 0.
void RecordNotWritten(QuorlanSaveResult result, int systemError = 0);
// The write of `path` gave the parser's `status` with the system's code `systemError`.
void RecordWrite(long status, int systemError, const NOXUnicodeString& path);

// The kind of a failure that the system reported with `systemError` (errno, GetLastError) while
// the file was replaced. One definition per platform.
QuorlanSaveResult ClassifySaveFailure(int systemError);

// Back to the state of a process that did nothing yet; for the tests' reset.
void ClearStorageRecord();

#endif  // VEK_UT_STORAGE_RECORD_H
