// Internal to the two platform files of VEKMpeByteFile: the rule that their operations share for
// running out of memory and for handing the system's error code to the caller.
#ifndef VEK_MPE_BYTE_FILE_RUN_H
#define VEK_MPE_BYTE_FILE_RUN_H

#include <new>

#include "VEKMpeByteFile.h"

namespace VEKMpeByteFile {

// Runs `operation(code)`, which fills `code` with the system's error code when it fails. An
// allocation that fails gives kOutOfMemory. Stores the code, or 0 on success, in *systemError
// when that is not null.
template <typename Operation>
Result RunReporting(int* systemError, Operation operation) {
  int code = 0;
  Result result;
  try {
    result = operation(code);
  } catch (const std::bad_alloc&) {
    result = Result::kOutOfMemory;
  }
  if (systemError != nullptr) *systemError = result == Result::kOk ? 0 : code;
  return result;
}

}  // namespace VEKMpeByteFile

#endif  // VEK_MPE_BYTE_FILE_RUN_H
