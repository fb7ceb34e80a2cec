#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <map>
#include <string>

#include "NOXEnvironment.h"

namespace nox_environment {
namespace {

std::wstring Widen(const char* text) {
  int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), text.data(),
                        length, nullptr, nullptr);
  }
  return text;
}

}  // namespace

// The environment is read as wide text so that a settings directory with any characters works.
const char* Get(const char* name) {
  std::wstring wide_name = Widen(name);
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
  slot = Narrow(value);
  return slot.c_str();
}

}  // namespace nox_environment
