// The base class's members that set a value from a text and say whether the text was taken:
// TrySetValueString, and OverrideValueString on top of it.
#include <new>

#include "VEKUtDebugVariable.h"
#include "VEKUtDebugVariableString.h"
#include "format/VEKUtValueText.h"
#include "store/VEKUtOverrides.h"

namespace {

// The type of a typed variable, whose reading rule the format unit knows; false for a class
// derived from the base class, whose rule only its SetValueString knows.
bool TypeOf(VEKUtDebugVariable& variable, VEKUtValueType& type) {
  if (variable.ToDbgBool() != nullptr) {
    type = VEKUtValueType::kBool;
  } else if (variable.ToDbgInt() != nullptr) {
    type = VEKUtValueType::kInt;
  } else if (variable.ToDbgDouble() != nullptr) {
    type = VEKUtValueType::kDouble;
  } else if (variable.ToDbgString() != nullptr) {
    type = VEKUtValueType::kText;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool VEKUtDebugVariable::TrySetValueString(const NOXUnicodeString& text, bool save) {
  try {
    VEKUtValueType type = VEKUtValueType::kText;
    if (TypeOf(*this, type)) {
      NOXUnicodeString read;
      if (ReadValueText(type, text, read) == VEKUtTextReading::kIgnored) return false;
      SetValueString(text, save);
      // A text variable that could not copy the text keeps its value, and so did not take it.
      return ToDbgString() == nullptr || ToDbgString()->GetValue() == text;
    }
    const NOXUnicodeString before = GetValueString();
    SetValueString(text, save);
    const NOXUnicodeString after = GetValueString();
    return after == text || after != before;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool VEKUtDebugVariable::OverrideValueString(const NOXUnicodeString& text) {
  try {
    const NOXUnicodeString before = GetValueString();
    const bool wasDefault = IsDefault();
    if (!TrySetValueString(text, false)) return false;
    // A variable left out of the registry is never saved, and its name may be another's.
    if (GetByName(name_) != this) return true;
    try {
      RememberOverride(name_, before, wasDefault, GetValueString());
    } catch (const std::bad_alloc&) {
      // Unremembered, the override would reach the file at the next save: undo it.
      SetValueString(before, false);
      return false;
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
