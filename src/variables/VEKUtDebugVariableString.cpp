#include "VEKUtDebugVariableString.h"

#include "store/VEKUtStoredValues.h"

VEKUtDebugVariableString::VEKUtDebugVariableString(const NOXUnicodeString& name,
                                                   const NOXUnicodeString& toolTip,
                                                   const NOXUnicodeString& defaultValue,
                                                   const NOXUnicodeString& file, int line)
    : VEKUtDebugVariable(name, toolTip, file, line), value_(defaultValue), default_(defaultValue) {
  Register();
  NOXUnicodeString stored;
  if (LookupStoredValue(name, stored)) VEKUtDebugVariableString::SetValue(stored, false);
}

VEKUtDebugVariableString::~VEKUtDebugVariableString() = default;

VEKUtDebugVariableString* VEKUtDebugVariableString::ToDbgString() { return this; }

const NOXUnicodeString& VEKUtDebugVariableString::operator=(const NOXUnicodeString& value) {
  SetValue(value, true);
  return value_;
}

void VEKUtDebugVariableString::SetValue(const NOXUnicodeString& value, bool save) {
  if (value == value_) return;
  value_ = value;
  if (save) SaveDebugVariables();
}

NOXUnicodeString VEKUtDebugVariableString::GetValueString() const { return value_; }

void VEKUtDebugVariableString::SetValueString(const NOXUnicodeString& text, bool save) {
  SetValue(text, save);
}

bool VEKUtDebugVariableString::IsDefault() const { return value_ == default_; }

void VEKUtDebugVariableString::ResetValue(bool save) { SetValue(default_, save); }

NOXUnicodeString VEKUtDebugVariableString::GetDefaultValueString() const { return default_; }
