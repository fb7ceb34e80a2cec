#include <errno.h>

#include "store/VEKUtStorageRecord.h"

QuorlanSaveResult ClassifySaveFailure(int systemError) {
  switch (systemError) {
    case ENOENT:
    case ENOTDIR:
      return QuorlanSaveResult::kMissingDirectory;
    case EACCES:
    case EPERM:
      return QuorlanSaveResult::kPermissionDenied;
    // A file over the process's size limit fails as a full disk would.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return QuorlanSaveResult::kDiskFull;
    case EROFS:
      return QuorlanSaveResult::kReadOnlyFileSystem;
    case ENOMEM:
      return QuorlanSaveResult::kOutOfMemory;
    default:
      return QuorlanSaveResult::kSystemError;
  }
}
