// Sets or removes an environment variable for the life of the object, then puts the earlier
// state back.
#ifndef QUORLAN_TESTS_SCOPED_ENVIRONMENT_H
#define QUORLAN_TESTS_SCOPED_ENVIRONMENT_H

#include <optional>
#include <string>

// Names and values are UTF-8. One implementation per platform.
// A null value removes the variable.
void SetEnvironment(const char* name, const char* value);
std::optional<std::string> GetEnvironment(const char* name);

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
