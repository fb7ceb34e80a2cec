#include "VEKUtDebugVariableInt.h"

#include <new>

#include "VEKUtDeclaration.h"
#include "VEKUtValueText.h"
#include "store/VEKUtStoredValues.h"

VEKUtDebugVariableInt::VEKUtDebugVariableInt(const NOXUnicodeString& name,
                                             const NOXUnicodeString& toolTip, int defaultValue,
                                             const NOXUnicodeString& file, int line)
    : VEKUtDebugVariable(name, toolTip, file, line), value_(defaultValue), default_(defaultValue) {
  NOXUnicodeString stored;
  if (VEKUtRegisterAndLookUp(*this, name, stored)) {
    VEKUtDebugVariableInt::SetValueString(stored, false);
  }
}

VEKUtDebugVariableInt::~VEKUtDebugVariableInt() = default;

VEKUtDebugVariableInt* VEKUtDebugVariableInt::ToDbgInt() { return this; }

int VEKUtDebugVariableInt::operator=(int value) {
  SetValue(value, true);
  return value_;
}

void VEKUtDebugVariableInt::SetValue(int value, bool save) {
  if (value == value_) return;
  value_ = value;
  if (save) SaveDebugVariables();
}

NOXUnicodeString VEKUtDebugVariableInt::GetValueString() const {
  NOXUnicodeString text;
  text.BuildFromNum(value_, "%d");
  return text;
}

void VEKUtDebugVariableInt::SetValueString(const NOXUnicodeString& text, bool save) {
  int value = value_;
  try {
    if (!ReadIntText(text, value)) return;
  } catch (const std::bad_alloc&) {
    return;  // refused: the value stays
  }
  SetValue(value, save);
}

bool VEKUtDebugVariableInt::IsDefault() const { return value_ == default_; }

void VEKUtDebugVariableInt::ResetValue(bool save) { SetValue(default_, save); }

NOXUnicodeString VEKUtDebugVariableInt::GetDefaultValueString() const {
  NOXUnicodeString text;
  text.BuildFromNum(default_, "%d");
  return text;
}
