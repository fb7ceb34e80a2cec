// Reading and changing a variable through its name. Each member finds the variable in the
// registry and checks its type with the matching downcast; there is no conversion between types.
#include <new>

#include "VEKUtDebugVariable.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

namespace {

// The registered variable `name` seen as `Typed`, or null.
template <typename Typed>
Typed* FindTyped(const NOXUnicodeString& name, Typed* (VEKUtDebugVariable::*downcast)()) {
  VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(name);
  return variable != nullptr ? (variable->*downcast)() : nullptr;
}

template <typename Typed, typename Value>
bool Read(const NOXUnicodeString& name, Typed* (VEKUtDebugVariable::*downcast)(), Value& value) {
  Typed* typed = FindTyped(name, downcast);
  if (typed == nullptr) return false;
  try {
    value = typed->GetValue();
  } catch (const std::bad_alloc&) {
    return false;  // a text that could not be copied: `value` as it was
  }
  return true;
}

// The typed setter applies the change rule and saves when asked.
template <typename Typed, typename Value>
bool Write(const NOXUnicodeString& name, Typed* (VEKUtDebugVariable::*downcast)(),
           const Value& value, bool save) {
  Typed* typed = FindTyped(name, downcast);
  if (typed == nullptr) return false;
  typed->SetValue(value, save);
  return true;
}

}  // namespace

bool VEKUtDebugVariable::GetValue(const NOXUnicodeString& name, bool& value) {
  return Read(name, &VEKUtDebugVariable::ToDbgBool, value);
}

bool VEKUtDebugVariable::GetValue(const NOXUnicodeString& name, int& value) {
  return Read(name, &VEKUtDebugVariable::ToDbgInt, value);
}

bool VEKUtDebugVariable::GetValue(const NOXUnicodeString& name, double& value) {
  return Read(name, &VEKUtDebugVariable::ToDbgDouble, value);
}

bool VEKUtDebugVariable::GetValue(const NOXUnicodeString& name, NOXUnicodeString& value) {
  return Read(name, &VEKUtDebugVariable::ToDbgString, value);
}

bool VEKUtDebugVariable::SetValue(const NOXUnicodeString& name, bool value, bool save) {
  return Write(name, &VEKUtDebugVariable::ToDbgBool, value, save);
}

bool VEKUtDebugVariable::SetValue(const NOXUnicodeString& name, int value, bool save) {
  return Write(name, &VEKUtDebugVariable::ToDbgInt, value, save);
}

bool VEKUtDebugVariable::SetValue(const NOXUnicodeString& name, double value, bool save) {
  return Write(name, &VEKUtDebugVariable::ToDbgDouble, value, save);
}

bool VEKUtDebugVariable::SetValue(const NOXUnicodeString& name, const NOXUnicodeString& value,
                                  bool save) {
  return Write(name, &VEKUtDebugVariable::ToDbgString, value, save);
}

bool VEKUtDebugVariable::SetValue(const NOXUnicodeString& name, const char* value, bool save) {
  try {
    return SetValue(name, NOXUnicodeString(value), save);
  } catch (const std::bad_alloc&) {
    return false;
  }
}
