#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <map>
#include <string>

#include "NOXEnvironment.h"
#include "Utf16.h"

namespace NOXEnvironment {
// The environment is read as wide text so that a settings directory with any characters works.
const char* Get(const char* name) {
  std::wstring wide_name = QuorlanPlatform::Widen(name);
  DWORD length = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (length == 0) {
    // Either unset, or set to the empty text.
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return nullptr;
    length = 1;
  }
  std::wstring value(length, L'\0');
  DWORD written = GetEnvironmentVariableW(wide_name.c_str(), value.data(), length);
  value.resize(written < length ? written : 0);
  static std::map<std::string, std::string> values;
  std::string& slot = values[name];
  slot = QuorlanPlatform::Narrow(value);
  return slot.c_str();
}

}  // namespace NOXEnvironment
