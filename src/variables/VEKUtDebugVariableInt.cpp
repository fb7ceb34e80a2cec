#include "VEKUtDebugVariableInt.h"

#include <new>

#include "VEKUtDeclaration.h"
#include "format/VEKUtValueText.h"

VEKUtDebugVariableInt::VEKUtDebugVariableInt(const NOXUnicodeString& name,
                                             const NOXUnicodeString& toolTip, int defaultValue,
                                             const NOXUnicodeString& file, int line)
    : VEKUtDebugVariable(name, toolTip, file, line), value_(defaultValue), default_(defaultValue) {
  VEKUtRegisterAndAdopt(*this, name);
}

VEKUtDebugVariableInt::~VEKUtDebugVariableInt() = default;

VEKUtDebugVariableInt* VEKUtDebugVariableInt::ToDbgInt() { return this; }

int VEKUtDebugVariableInt::operator=(int value) {
  SetValue(value, true);
  return value_;
}

void VEKUtDebugVariableInt::SetValue(int value, bool save) {
  VEKUtChangeValue(value_, value, save);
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
