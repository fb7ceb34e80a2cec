#include "VEKUtDebugVariableDouble.h"

#include <cstring>

#include "VEKUtDeclaration.h"
#include "format/VEKUtValueText.h"

VEKUtDebugVariableDouble::VEKUtDebugVariableDouble(const NOXUnicodeString& name,
                                                   const NOXUnicodeString& toolTip,
                                                   double defaultValue,
                                                   const NOXUnicodeString& file, int line)
    : VEKUtDebugVariable(name, toolTip, file, line), value_(defaultValue), default_(defaultValue) {
  RegisterAndAdopt(*this, name);
}

VEKUtDebugVariableDouble::~VEKUtDebugVariableDouble() = default;

VEKUtDebugVariableDouble* VEKUtDebugVariableDouble::ToDbgDouble() { return this; }

double VEKUtDebugVariableDouble::operator=(double value) {
  SetValue(value, true);
  return value_;
}

// The ordered comparison decides: a NaN on either side is a change, even NaN over NaN, while
// -0 over 0 is none and the current value keeps its sign.
void VEKUtDebugVariableDouble::SetValue(double value, bool save) {
  ChangeValue(*this, value_, value, save);
}

NOXUnicodeString VEKUtDebugVariableDouble::GetValueString() const {
  return FormatDoubleText(value_);
}

void VEKUtDebugVariableDouble::SetValueString(const NOXUnicodeString& text, bool save) {
  ChangeFromText(*this, value_, text, save, ReadDoubleText);
}

// Texts, not numbers: a value that prints as the default prints the same into the stored file,
// so it counts as the default there and here. The same bits print the same text, which spares
// the formatting for the many variables that every save finds at their default.
bool VEKUtDebugVariableDouble::IsDefault() const {
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what is compared.
  if (std::memcmp(&value_, &default_, sizeof value_) == 0) return true;
  return GetValueString() == FormatDoubleText(default_);
}

void VEKUtDebugVariableDouble::ResetValue(bool save) { SetValue(default_, save); }

NOXUnicodeString VEKUtDebugVariableDouble::GetDefaultValueString() const {
  return FormatDoubleText(default_);
}

bool VEKUtDebugVariableDouble::HasDefaultValueString() const { return true; }
