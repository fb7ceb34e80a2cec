// The texts that the typed variables read as values: one rule per type, used by their
// SetValueString (and so by the start-up read) and by quorlan-vars to check a text before it
// stores it. Each returns true and stores the value, or returns false with `value` untouched.
// Beside them the decimal text of an int, as the file's "Line" attribute and a variable's
// location show it. Part of the format unit, which quorlan-vars links without the library.
#ifndef VEK_UT_VALUE_TEXT_H
#define VEK_UT_VALUE_TEXT_H

#include "NOXUnicodeString.h"

// Exactly "true" or "1", "false" or "0": "TRUE", "yes" or "" are not a boolean.
bool ReadBoolText(const NOXUnicodeString& text, bool& value);
// As scanf's "%d" in the C locale (see NOXUnicodeString::ConvertToNum).
bool ReadIntText(const NOXUnicodeString& text, int& value);
// As scanf's "%le" in the C locale.
bool ReadDoubleText(const NOXUnicodeString& text, double& value);

// The texts that the typed variables write, which the rules above read back: "true" or "false";
// the plain signed decimal text of an int; printf's "%g" of a double in the C locale.
const char* FormatBoolText(bool value);
NOXUnicodeString FormatInt(int value);
NOXUnicodeString FormatDoubleText(double value);

#endif  // VEK_UT_VALUE_TEXT_H
