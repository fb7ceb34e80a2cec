// The framework's settings and the development-stage switch. Both come from the process
// environment and are read anew at every call, so a change made while the process runs is seen.
//
//   const char* dir = NOXGetOfficialVariable("NOXUserSettingPath");   // null when unset
//   if (NOXDevelopmentStage(0)) { ... }
//
// Thread-safe as far as the C library's environment access is.
#ifndef NOX_OFFICIAL_VARIABLE_H
#define NOX_OFFICIAL_VARIABLE_H

#include "NOXFrameworkExport.h"

// The value of the named framework variable (the environment variable of that name) as UTF-8,
// or null when it is not set. The text stays valid until the next call for the same name or a
// change of the environment.
NOX_FRAMEWORK_EXPORT const char* NOXGetOfficialVariable(const char* name);

// Nonzero while the development stage is active: the environment variable NOXDevelopmentStage
// is set to anything but "", "0", "false", "no" or "off" (in any letter case). The argument is
// reserved and should be 0.
NOX_FRAMEWORK_EXPORT int NOXDevelopmentStage(int reserved);

#endif  // NOX_OFFICIAL_VARIABLE_H
