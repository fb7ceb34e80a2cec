/*
 * Sets, removes and reads variables through the C library; an empty value stays set.
 */
#include <cstdlib>

#include "support/ScopedEnvironment.h"

void SetEnvironment(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

std::optional<std::string> GetEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // Copied, since a later setenv may overwrite the text that getenv points to.
  return std::string(value);
}
