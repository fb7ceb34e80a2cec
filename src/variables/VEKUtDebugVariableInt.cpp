/*
 * Holds an int beside its default and turns it to and from text. Setting, assigning and resetting
 * all go through ChangeValue; text reaches it through ChangeFromText once ReadIntText has accepted
 * it. So an equal value neither rewrites the stored file nor notifies subscriptions, whichever way
 * it came.
 */
#include "VEKUtDebugVariableInt.h"

#include "VEKUtDeclaration.h"
#include "format/VEKUtValueText.h"

VEKUtDebugVariableInt::VEKUtDebugVariableInt(const NOXUnicodeString& name,
                                             const NOXUnicodeString& toolTip, int defaultValue,
                                             const NOXUnicodeString& file, int line)
    : VEKUtDebugVariable(name, toolTip, file, line), value_(defaultValue), default_(defaultValue) {
  // value_ must already hold the default here: a stored text that ReadIntText refuses leaves it as
  // it is.
  RegisterAndAdopt(*this, name);
}

VEKUtDebugVariableInt::~VEKUtDebugVariableInt() = default;

VEKUtDebugVariableInt* VEKUtDebugVariableInt::ToDbgInt() { return this; }

int VEKUtDebugVariableInt::operator=(int value) {
  SetValue(value, true);
  return value_;
}

void VEKUtDebugVariableInt::SetValue(int value, bool save) {
  ChangeValue(*this, value_, value, save);
}

NOXUnicodeString VEKUtDebugVariableInt::GetValueString() const { return FormatInt(value_); }

void VEKUtDebugVariableInt::SetValueString(const NOXUnicodeString& text, bool save) {
  ChangeFromText(*this, value_, text, save, ReadIntText);
}

bool VEKUtDebugVariableInt::IsDefault() const { return value_ == default_; }

void VEKUtDebugVariableInt::ResetValue(bool save) { SetValue(default_, save); }

NOXUnicodeString VEKUtDebugVariableInt::GetDefaultValueString() const {
  return FormatInt(default_);
}

bool VEKUtDebugVariableInt::HasDefaultValueString() const { return true; }
