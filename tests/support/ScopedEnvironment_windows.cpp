#include <cstdlib>
#include <filesystem>

#include "support/ScopedEnvironment.h"

// Windows keeps the environment as wide text, and its narrow functions would pass it through the
// ANSI code page, so the wide ones are used; a path converts between UTF-8 and wide text.
void SetEnvironment(const char* name, const char* value) {
  // An empty value removes the variable.
  _wputenv_s(std::filesystem::u8path(name).c_str(),
             std::filesystem::u8path(value != nullptr ? value : "").c_str());
}

std::optional<std::string> GetEnvironment(const char* name) {
  const wchar_t* value = _wgetenv(std::filesystem::u8path(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::filesystem::path(value).u8string();
}
