// The one place where numbers become texts and texts become numbers. Internal to the framework.
//
// Formatting uses the forms of printf in the C locale. Parsing follows scanf in the C locale:
//  - leading white space (space, \t, \n, \v, \f, \r) is skipped, then an optional '+' or '-';
//  - the number is the longest prefix that could start a number; when that prefix is not a
//    whole number ("-", "1e", "0x" for a double) nothing is read;
//  - text after the number is ignored;
//  - a number outside the type's range is not read (scanf leaves that undefined).
// Either function returns false and leaves *value untouched when nothing is read.
#ifndef NOX_NUMBER_TEXT_H
#define NOX_NUMBER_TEXT_H

#include <string>
#include <string_view>

namespace NOXNumberText {

bool FormatInt(int value, const char* format, std::string* text);
bool FormatDouble(double value, const char* format, std::string* text);

bool ParseInt(std::string_view text, const char* format, int* value);
bool ParseDouble(std::string_view text, const char* format, double* value);

}  // namespace NOXNumberText

#endif  // NOX_NUMBER_TEXT_H
