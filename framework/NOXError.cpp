/*
 * Keeps the latest nonzero code and its source in one static record.
 */
#include "NOXError.h"

NOXError* NOXError::NOXGetLastError(long code, IUnknown* source) {
  static NOXError record;
  if (code != 0) {
    record.code_ = code;
    record.source_ = source;
    ++record.reports_;
  }
  return &record;
}
