// Sets or removes an environment variable for the life of the object, then puts the earlier
// state back.
#ifndef QUORLAN_TESTS_SCOPED_ENVIRONMENT_H
#define QUORLAN_TESTS_SCOPED_ENVIRONMENT_H

#include <cstdlib>
#include <optional>
#include <string>
#ifdef _WIN32
#include <filesystem>
#endif

// Names and values are UTF-8. Windows keeps the environment as wide text, and its narrow
// functions would pass it through the ANSI code page, so there the wide ones are used; a path
// converts between UTF-8 and wide text without <windows.h>.
inline void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  // An empty value removes the variable.
  _wputenv_s(std::filesystem::u8path(name).c_str(),
             std::filesystem::u8path(value != nullptr ? value : "").c_str());
#else
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

inline std::optional<std::string> GetEnvironment(const char* name) {
#ifdef _WIN32
  const wchar_t* value = _wgetenv(std::filesystem::u8path(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::filesystem::path(value).u8string();
#else
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
#endif
}

class ScopedEnvironment {
 public:
  // A null value removes the variable.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    previous_ = GetEnvironment(name);
    SetEnvironment(name, value);
  }
  ~ScopedEnvironment() { SetEnvironment(name_.c_str(), previous_ ? previous_->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

#endif  // QUORLAN_TESTS_SCOPED_ENVIRONMENT_H
