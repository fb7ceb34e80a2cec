/*
 * Implements the boolean debug variable by keeping the current value beside a fixed default, with
 * the assignment, the text setter and the reset all ending in the shared change helpers.
 */
#include "VEKUtDebugVariableBool.h"

#include "VEKUtDeclaration.h"
#include "format/VEKUtValueText.h"

VEKUtDebugVariableBool::VEKUtDebugVariableBool(const NOXUnicodeString& name,
                                               const NOXUnicodeString& toolTip, bool defaultValue,
                                               const NOXUnicodeString& file, int line)
    : VEKUtDebugVariable(name, toolTip, file, line), value_(defaultValue), default_(defaultValue) {
  // Runs once both fields hold the default, so a stored value can replace value_ while default_
  // stays.
  RegisterAndAdopt(*this, name);
}

VEKUtDebugVariableBool::~VEKUtDebugVariableBool() = default;

VEKUtDebugVariableBool* VEKUtDebugVariableBool::ToDbgBool() { return this; }

bool VEKUtDebugVariableBool::operator=(bool value) {
  SetValue(value, true);
  return value_;
}

void VEKUtDebugVariableBool::SetValue(bool value, bool save) {
  ChangeValue(*this, value_, value, save);
}

NOXUnicodeString VEKUtDebugVariableBool::GetValueString() const { return FormatBoolText(value_); }

void VEKUtDebugVariableBool::SetValueString(const NOXUnicodeString& text, bool save) {
  ChangeFromText(*this, value_, text, save, ReadBoolText);
}

// Compared afresh on each call: with a default of true, setting false and then true counts as
// default again.
bool VEKUtDebugVariableBool::IsDefault() const { return value_ == default_; }

void VEKUtDebugVariableBool::ResetValue(bool save) { SetValue(default_, save); }

// Known even while the value differs, where the base class would return an empty text.
NOXUnicodeString VEKUtDebugVariableBool::GetDefaultValueString() const {
  return FormatBoolText(default_);
}

bool VEKUtDebugVariableBool::HasDefaultValueString() const { return true; }
