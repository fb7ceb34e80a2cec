#include "VEKUtDebugVariableString.h"

#include <new>

#include "VEKUtDeclaration.h"
#include "format/VEKUtValueText.h"

namespace {

bool IsCarried(const NOXUnicodeString& text) { return CanCarryText(text.View()); }

}  // namespace

VEKUtDebugVariableString::VEKUtDebugVariableString(const NOXUnicodeString& name,
                                                   const NOXUnicodeString& toolTip,
                                                   const NOXUnicodeString& defaultValue,
                                                   const NOXUnicodeString& file, int line)
    : VEKUtDebugVariable(name, toolTip, file, line) {
  // Copied in the body for the same reason as the base's texts: out of memory, the default is
  // left empty rather than the process ended.
  try {
    default_ = defaultValue;
    value_ = default_;
  } catch (const std::bad_alloc&) {
    // Both empty, so that the variable is at its default and no save stores the empty text.
    default_ = NOXUnicodeString();
    value_ = NOXUnicodeString();
  }
  // A text left out for want of memory rather than for itself must not be lost.
  RegisterAndAdopt(*this, name, [this](const NOXUnicodeString& stored) {
    return value_ == stored || !IsCarried(stored);
  });
}

VEKUtDebugVariableString::~VEKUtDebugVariableString() = default;

VEKUtDebugVariableString* VEKUtDebugVariableString::ToDbgString() { return this; }

const NOXUnicodeString& VEKUtDebugVariableString::operator=(const NOXUnicodeString& value) {
  SetValue(value, true);
  return value_;
}

// A text that the stored-value file could not carry is refused, stored or set: a file that
// holds one is not well-formed XML, and no conforming reader would read it back.
void VEKUtDebugVariableString::SetValue(const NOXUnicodeString& value, bool save) {
  ChangeValue(*this, value_, value, save, IsCarried);
}

NOXUnicodeString VEKUtDebugVariableString::GetValueString() const { return value_; }

void VEKUtDebugVariableString::SetValueString(const NOXUnicodeString& text, bool save) {
  SetValue(text, save);
}

bool VEKUtDebugVariableString::IsDefault() const { return value_ == default_; }

void VEKUtDebugVariableString::ResetValue(bool save) { SetValue(default_, save); }

NOXUnicodeString VEKUtDebugVariableString::GetDefaultValueString() const { return default_; }

bool VEKUtDebugVariableString::HasDefaultValueString() const { return true; }
