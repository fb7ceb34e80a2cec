// NOXError: the framework's last-error record. Code that meets a failure it does not return to its
// caller reports it here; whoever cares reads it back.
//
//   NOXError::NOXGetLastError(E_FAIL, nullptr);
//   long code = NOXError::NOXGetLastError(0, nullptr)->GetCode();   // 0: the last report
//
// One record per process; not thread-safe.
#ifndef NOX_ERROR_H
#define NOX_ERROR_H

#include "NOXCom.h"
#include "NOXFrameworkExport.h"

class NOX_FRAMEWORK_EXPORT NOXError {
 public:
  // Records `code` (with the interface that met it, which may be null) as the last error and
  // returns the record, owned by the framework. A code of 0 records nothing and only returns it.
  static NOXError* NOXGetLastError(long code, IUnknown* source);

  long GetCode() const { return code_; }
  IUnknown* GetSource() const { return source_; }
  // How many nonzero codes have been recorded since the process started.
  long GetReportCount() const { return reports_; }

 private:
  long code_ = 0;
  IUnknown* source_ = nullptr;
  long reports_ = 0;
};

#endif  // NOX_ERROR_H
