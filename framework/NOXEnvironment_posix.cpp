#include <cstdlib>

#include "NOXEnvironment.h"

namespace nox_environment {

const char* Get(const char* name) { return std::getenv(name); }

}  // namespace nox_environment
