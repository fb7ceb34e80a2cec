// Between NOXUnicodeString and std::string_view, for the code built with the framework: a view of
// a text's bytes, valid while the text is neither changed nor destroyed, and a text built from a
// view. Not installed: applications keep to NOXUnicodeString itself.
#ifndef NOX_TEXT_VIEW_H
#define NOX_TEXT_VIEW_H

#include <cstddef>
#include <string_view>

#include "NOXUnicodeString.h"

inline std::string_view NOXViewOf(const NOXUnicodeString& text) {
  return std::string_view(text.ConvertToChar(), static_cast<size_t>(text.GetLengthInByte()));
}

inline NOXUnicodeString NOXTextOf(std::string_view text) {
  return NOXUnicodeString(text.data(), static_cast<int>(text.size()));
}

#endif  // NOX_TEXT_VIEW_H
