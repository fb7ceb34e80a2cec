// Reading the process environment, one file per platform. Internal to the framework.
#ifndef NOX_ENVIRONMENT_H
#define NOX_ENVIRONMENT_H

namespace NOXEnvironment {

// The value of the environment variable `name` as UTF-8, or null when it is unset. The text
// stays valid until the next call for the same name or a change of the environment.
const char* Get(const char* name);

}  // namespace NOXEnvironment

#endif  // NOX_ENVIRONMENT_H
