/*
 * Reads the environment through getenv and returns its pointer uncopied.
 */
#include <cstdlib>

#include "NOXEnvironment.h"

namespace NOXEnvironment {

const char* Get(const char* name) { return std::getenv(name); }

}  // namespace NOXEnvironment
