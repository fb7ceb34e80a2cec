// QuorlanStorageStatus: where the stored-value file lies, what the start-up read made of it and
// how the last save went. The library never logs or shows a failure; an application that wants
// to tell its user why a value was not kept asks for this and shows what it likes.
//
//   const QuorlanStorageStatus status = QuorlanGetStorageStatus();
//   if (status.save == QuorlanSaveResult::kWritten) {
//     std::printf("saved in %s\n", status.file.ConvertToChar());
//   } else if (status.save != QuorlanSaveResult::kNone) {
//     std::printf("not saved: %s\n", QuorlanDescribeSaveResult(status.save));
//   }
//
// Asking changes nothing: the files, the values and the library's silence are the same whether
// an application asks or not.
//
// Threads: the library takes no locks. The status is read from module-wide state, so it is asked
// for from the thread that uses the variables, one thread at a time.
#ifndef QUORLAN_STORAGE_STATUS_H
#define QUORLAN_STORAGE_STATUS_H

#include <cstdint>

#include "NOXUnicodeString.h"
#include "QuorlanExport.h"

// Whether the library has a stored-value file now, or why not.
enum class QuorlanStorageLocation : int {
  kFile,                 // `directory` and `file` name it
  kNotDevelopmentStage,  // NOXDevelopmentStage is off: nothing is read or written
  kNoSettingPath,        // NOXUserSettingPath is unset or empty
};

// What the one start-up read of the process did.
enum class QuorlanStartupRead : int {
  kNotYet,          // the stage was off when the library loaded and at every lookup since
  kNoFile,          // nothing at the path, or no path: there was nothing to read
  kNotRegularFile,  // a directory or a device at the path: never read
  kRead,            // `valuesRead` values read
  kTestingMode,     // the testing mode came first: the file is never read
  // The file is there but nothing of it was used; it is kept as "<file>.bad" before the first
  // save replaces it (`keptAside` says when that happened).
  kUnparsable,    // not a well-formed stored-value file; `readError` says where
  kSystemFailed,  // the system refused to read it; `readError` holds its reason
  kOutOfMemory,   // memory ran out while reading it or while a variable took its value over
  kTooLarge,      // larger than any stored-value file: never read, renamed aside
};

// How the last save ended.
enum class QuorlanSaveResult : int {
  kNone,                   // no save yet in this process
  kWritten,                // the whole file was written at `writtenAt`
  kNotDevelopmentStage,    // nothing written: the development stage is off
  kNoSettingPath,          // nothing written: NOXUserSettingPath is unset or empty
  kMissingDirectory,       // the settings directory does not exist
  kPermissionDenied,       // the system refused to write in the directory or the file
  kDiskFull,               // no space left on the device (or over the size limit)
  kReadOnlyFileSystem,     // the directory lies on a read-only file system
  kNotRegularFile,         // a directory or a device is at the file's path: never replaced
  kOutOfMemory,            // memory ran out while the file was built or written
  kUnreadableFileNotKept,  // the unreadable file could not be kept as ".bad", so it stays
  kSystemError,            // the system refused for another reason; `saveError` says which
};

// A plain copy of the state; the texts are the caller's own.
struct QuorlanStorageStatus {
  QuorlanStorageLocation location = QuorlanStorageLocation::kNotDevelopmentStage;
  bool testing = false;        // the testing mode is on: `file` is the testing file
  NOXUnicodeString directory;  // the settings directory, with kFile
  NOXUnicodeString file;       // the file's full path, with kFile

  QuorlanStartupRead read = QuorlanStartupRead::kNotYet;
  int valuesRead = 0;          // values taken from the file (those not at their default)
  NOXUnicodeString readError;  // the parser's or the system's description, when not read
  bool keptAside = false;      // the unreadable file was kept as "<file>.bad" by a save

  QuorlanSaveResult save = QuorlanSaveResult::kNone;
  NOXUnicodeString saveError;  // the system's own text for the last save's failure, if it gave one
  std::int64_t writtenAt = 0;  // seconds since 1970-01-01 UTC of the last save that wrote; 0: none
};

// The status now. Never throws: when memory runs out, the texts that need it stay empty, and
// the location reads kNotDevelopmentStage where even the stage could not be asked.
QUORLAN_EXPORT QuorlanStorageStatus QuorlanGetStorageStatus();

// A short English text for each result ("the settings directory does not exist"), static, never
// null; for an application's message, not for comparison.
QUORLAN_EXPORT const char* QuorlanDescribeSaveResult(QuorlanSaveResult result);
QUORLAN_EXPORT const char* QuorlanDescribeStartupRead(QuorlanStartupRead read);

#endif  // QUORLAN_STORAGE_STATUS_H
