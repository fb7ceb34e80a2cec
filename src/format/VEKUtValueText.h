// The texts that the typed variables read as values: one rule per type, used by their
// SetValueString (and so by the start-up read) and by quorlan-vars to check a text before it
// stores it. Each Read rule returns true and stores the value, or returns false with `value`
// untouched. Beside them the texts each type writes (FormatInt also gives the file's "Line"
// attribute and a variable's location), and one reading by a type known only at run time. Part
// of the format unit, which quorlan-vars links without the library.
#ifndef VEK_UT_VALUE_TEXT_H
#define VEK_UT_VALUE_TEXT_H

#include <string>
#include <string_view>

#include "NOXUnicodeString.h"

// Exactly "true" or "1", "false" or "0": "TRUE", "yes" or "" are not a boolean.
bool ReadBoolText(const NOXUnicodeString& text, bool& value);
// As scanf's "%d" in the C locale (see NOXUnicodeString::ConvertToNum): leading white space and
// text after the number are ignored, so " 12abc" reads as 12.
bool ReadIntText(const NOXUnicodeString& text, int& value);
// As scanf's "%le" in the C locale, with the same leniency.
bool ReadDoubleText(const NOXUnicodeString& text, double& value);
// Whether a text variable takes `text`: valid UTF-8 (shortest forms, no surrogates, nothing above
// U+10FFFF) holding only what XML 1.0 allows: tab, line feed, carriage return and the characters
// from U+0020 up but for U+FFFE and U+FFFF, no other control character even as a character
// reference. A file holding any other would not be well-formed, and no reader would read it back.
bool CanCarryText(std::string_view text);

// The texts that the typed variables write, which the rules above read back: "true" or "false";
// the plain signed decimal text of an int; printf's "%g" of a double in the C locale.
const char* FormatBoolText(bool value);
NOXUnicodeString FormatInt(int value);
NOXUnicodeString FormatDoubleText(double value);
// What a save writes of a declared name, tooltip or file: `text` with every byte that is not part
// of a valid UTF-8 sequence, and every character that CanCarryText refuses, replaced by U+FFFD.
// A text that CanCarryText takes comes back unchanged.
std::string CarriedText(std::string_view text);

// The four value types, for a program that knows the type of a value text only at run time.
enum class VEKUtValueType { kBool, kInt, kDouble, kText };

// What a variable of a type makes of a text.
enum class VEKUtTextReading {
  kIgnored,  // it keeps its value
  kExact,    // it reads the whole text as the value, written plainly
  kLoose,    // it reads a value, but the text says more or other: white space, a '+', leading
             // zeros or text after the number, such as "1.5", "12abc", "1e3" or "0x10" for an int
};

// Reads `text` by the rule of `type`. Unless the reading is kIgnored, `value` becomes the plain
// text of the value read: for an int its decimal text, for a double the shortest text that
// reads back as exactly that number, for a bool "true" or "false", for a text the text itself.
// kExact means: a bool's four texts; an int's own decimal text (no '+', no leading zero); a
// double written as one number and nothing else (no white space, no '+', no hexadecimal form,
// digits beyond what "%g" keeps allowed); any text that CanCarryText takes. kIgnored leaves
// `value` untouched.
VEKUtTextReading ReadValueText(VEKUtValueType type, const NOXUnicodeString& text,
                               NOXUnicodeString& value);

#endif  // VEK_UT_VALUE_TEXT_H
