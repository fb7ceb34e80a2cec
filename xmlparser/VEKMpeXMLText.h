// VEKMpeXMLText: which texts an XML 1.0 file can hold. Such a file is UTF-8 here, and XML 1.0
// allows tab, line feed, carriage return and the characters from U+0020 up, except the
// surrogates and U+FFFE and U+FFFF: no other control character, not even as a character
// reference. The parser reads what a file holds without this check, and the writer escapes
// what it is given, so whoever must write a well-formed file asks here first.
//
//   if (!VEKMpeXMLText::CanCarry(value)) return;          // refuse it
//   element.SetAttribute("ToolTip", VEKMpeXMLText::Carried(toolTip));  // or mend it
#ifndef VEK_MPE_XML_TEXT_H
#define VEK_MPE_XML_TEXT_H

#include <string>
#include <string_view>

namespace VEKMpeXMLText {

// Whether `text` is valid UTF-8 (shortest forms, no surrogates, nothing above U+10FFFF) and
// holds only characters that XML 1.0 allows.
bool CanCarry(std::string_view text);

// `text` with every byte that is not part of a valid UTF-8 sequence, and every character that
// XML 1.0 does not allow, replaced by U+FFFD; a text that CanCarry comes back unchanged.
std::string Carried(std::string_view text);

}  // namespace VEKMpeXMLText

#endif  // VEK_MPE_XML_TEXT_H
