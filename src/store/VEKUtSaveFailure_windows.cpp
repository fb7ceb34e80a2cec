/*
 * Sorts the Windows error code behind a failed save into the result kinds that the storage record
 * keeps; a code without a case becomes kSystemError.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "store/VEKUtStorageRecord.h"

QuorlanSaveResult ClassifySaveFailure(int systemError) {
  // The Windows constants are DWORDs, so the int that carried the code is cast back.
  switch (static_cast<DWORD>(systemError)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return QuorlanSaveResult::kMissingDirectory;
    case ERROR_ACCESS_DENIED:
      return QuorlanSaveResult::kPermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    // Grouped with a full disk, as EFBIG is on POSIX.
    case ERROR_FILE_TOO_LARGE:
      return QuorlanSaveResult::kDiskFull;
    case ERROR_WRITE_PROTECT:
      return QuorlanSaveResult::kReadOnlyFileSystem;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return QuorlanSaveResult::kOutOfMemory;
    default:
      return QuorlanSaveResult::kSystemError;
  }
}
