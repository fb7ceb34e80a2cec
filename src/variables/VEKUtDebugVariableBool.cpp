#include "VEKUtDebugVariableBool.h"

#include "VEKUtDeclaration.h"
#include "store/VEKUtStoredValues.h"

VEKUtDebugVariableBool::VEKUtDebugVariableBool(const NOXUnicodeString& name,
                                               const NOXUnicodeString& toolTip, bool defaultValue,
                                               const NOXUnicodeString& file, int line)
    : VEKUtDebugVariable(name, toolTip, file, line), value_(defaultValue), default_(defaultValue) {
  NOXUnicodeString stored;
  if (VEKUtRegisterAndLookUp(*this, name, stored)) {
    VEKUtDebugVariableBool::SetValueString(stored, false);
  }
}

VEKUtDebugVariableBool::~VEKUtDebugVariableBool() = default;

VEKUtDebugVariableBool* VEKUtDebugVariableBool::ToDbgBool() { return this; }

bool VEKUtDebugVariableBool::operator=(bool value) {
  SetValue(value, true);
  return value_;
}

void VEKUtDebugVariableBool::SetValue(bool value, bool save) {
  if (value == value_) return;
  value_ = value;
  if (save) SaveDebugVariables();
}

NOXUnicodeString VEKUtDebugVariableBool::GetValueString() const {
  return value_ ? "true" : "false";
}

// Only the four exact texts count: "TRUE", "yes" or "" are not a boolean and change nothing.
void VEKUtDebugVariableBool::SetValueString(const NOXUnicodeString& text, bool save) {
  if (text == "true" || text == "1") {
    SetValue(true, save);
  } else if (text == "false" || text == "0") {
    SetValue(false, save);
  }
}

bool VEKUtDebugVariableBool::IsDefault() const { return value_ == default_; }

void VEKUtDebugVariableBool::ResetValue(bool save) { SetValue(default_, save); }

NOXUnicodeString VEKUtDebugVariableBool::GetDefaultValueString() const {
  return default_ ? "true" : "false";
}
