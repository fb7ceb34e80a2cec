/*
 * Turns the save and start-up read outcomes of the storage status into fixed English texts. Both
 * functions switch over an enumeration and return string literals, so they allocate nothing, share
 * no state and leave the caller nothing to free.
 */
#include "QuorlanStorageStatus.h"

const char* QuorlanDescribeSaveResult(QuorlanSaveResult result) {
  switch (result) {
    case QuorlanSaveResult::kNone:
      return "no save yet";
    case QuorlanSaveResult::kWritten:
      return "written";
    case QuorlanSaveResult::kNotDevelopmentStage:
      return "the development stage is off (NOXDevelopmentStage)";
    case QuorlanSaveResult::kNoSettingPath:
      return "no settings directory (NOXUserSettingPath is unset or empty)";
    case QuorlanSaveResult::kMissingDirectory:
      return "the settings directory does not exist";
    case QuorlanSaveResult::kPermissionDenied:
      return "permission denied";
    case QuorlanSaveResult::kDiskFull:
      return "no space left for the file";
    case QuorlanSaveResult::kReadOnlyFileSystem:
      return "the settings directory is on a read-only file system";
    case QuorlanSaveResult::kNotRegularFile:
      return "the file's path is not a regular file";
    case QuorlanSaveResult::kOutOfMemory:
      return "memory ran out";
    case QuorlanSaveResult::kUnreadableFileNotKept:
      return "the unreadable file could not be kept aside as .bad";
    // Breaks instead of returning, so that kSystemError and a number matching no enumerator share
    // the return below; with no default label, a compiler can warn of an enumerator left out.
    case QuorlanSaveResult::kSystemError:
      break;
  }
  return "the system refused to write the file";
}

const char* QuorlanDescribeStartupRead(QuorlanStartupRead read) {
  switch (read) {
    // Stays the outcome while the development stage is off, as the load then returns before
    // recording anything.
    case QuorlanStartupRead::kNotYet:
      return "not read yet";
    case QuorlanStartupRead::kNoFile:
      return "no file";
    case QuorlanStartupRead::kNotRegularFile:
      return "the file's path is not a regular file";
    case QuorlanStartupRead::kRead:
      return "read";
    // Recorded only when testing mode starts before the load; a later switch keeps the earlier
    // outcome.
    case QuorlanStartupRead::kTestingMode:
      return "not read: the testing mode is on";
    case QuorlanStartupRead::kUnparsable:
      return "not a well-formed stored-value file";
    case QuorlanStartupRead::kSystemFailed:
      return "the system failed to read the file";
    case QuorlanStartupRead::kOutOfMemory:
      return "memory ran out";
    // Falls to the last return, as does a number matching no enumerator.
    case QuorlanStartupRead::kTooLarge:
      break;
  }
  return "larger than any stored-value file";
}
