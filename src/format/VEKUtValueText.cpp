#include "format/VEKUtValueText.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

bool IsXmlCharacter(std::uint32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  return c < 0xD800 || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at` (which lies before the end), with its code
// point in `c`; 0 when the bytes there are not one.
size_t Decode(std::string_view text, size_t at, std::uint32_t& c) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length;
  std::uint32_t least;  // the smallest code point of that length: shorter forms are invalid
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return 0;
    c = (c << 6) | (byte & 0x3F);
  }
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  return c < least || c > 0x10FFFF || surrogate ? 0 : length;
}

// The "%le" reader tells where its number ends no more than scanf does, so whether the number is
// the whole text is asked of from_chars, which reads the same numbers in the same form; it takes
// no white space, no '+' and no hexadecimal form, which a plain text has none of either.
bool IsOneNumber(std::string_view text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, number);
  return result.ec == std::errc() && result.ptr == end;
}

// The shortest text that reads back as exactly `value`: unlike "%g", it loses no digit.
NOXUnicodeString ExactDoubleText(double value) {
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return NOXUnicodeString(buffer, static_cast<int>(result.ptr - buffer));
}

VEKUtTextReading ReadNumberText(VEKUtValueType type, const NOXUnicodeString& text,
                                NOXUnicodeString& value) {
  if (type == VEKUtValueType::kInt) {
    int number = 0;
    if (!ReadIntText(text, number)) return VEKUtTextReading::kIgnored;
    value = FormatInt(number);
    return value == text ? VEKUtTextReading::kExact : VEKUtTextReading::kLoose;
  }
  double number = 0;
  if (!ReadDoubleText(text, number)) return VEKUtTextReading::kIgnored;
  value = ExactDoubleText(number);
  return IsOneNumber(text.View()) ? VEKUtTextReading::kExact : VEKUtTextReading::kLoose;
}

}  // namespace

bool ReadBoolText(const NOXUnicodeString& text, bool& value) {
  if (text == "true" || text == "1") {
    value = true;
  } else if (text == "false" || text == "0") {
    value = false;
  } else {
    return false;
  }
  return true;
}

bool ReadIntText(const NOXUnicodeString& text, int& value) {
  return text.ConvertToNum(&value, "%d") != 0;
}

bool ReadDoubleText(const NOXUnicodeString& text, double& value) {
  return text.ConvertToNum(&value, "%le") != 0;
}

bool CanCarryText(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    std::uint32_t c = 0;
    const size_t length = Decode(text, at, c);
    if (length == 0 || !IsXmlCharacter(c)) return false;
    at += length;
  }
  return true;
}

const char* FormatBoolText(bool value) { return value ? "true" : "false"; }

NOXUnicodeString FormatInt(int value) {
  NOXUnicodeString text;
  text.BuildFromNum(value, "%d");
  return text;
}

NOXUnicodeString FormatDoubleText(double value) {
  NOXUnicodeString text;
  text.BuildFromNum(value, "%g");
  return text;
}

std::string CarriedText(std::string_view text) {
  std::string carried;
  carried.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    std::uint32_t c = 0;
    const size_t length = Decode(text, at, c);
    if (length != 0 && IsXmlCharacter(c)) {
      carried.append(text.substr(at, length));
      at += length;
    } else {
      carried += "\xEF\xBF\xBD";
      at += length != 0 ? length : 1;
    }
  }
  return carried;
}

VEKUtTextReading ReadValueText(VEKUtValueType type, const NOXUnicodeString& text,
                               NOXUnicodeString& value) {
  switch (type) {
    case VEKUtValueType::kBool: {
      bool read = false;
      if (!ReadBoolText(text, read)) return VEKUtTextReading::kIgnored;
      value = FormatBoolText(read);
      return VEKUtTextReading::kExact;
    }
    case VEKUtValueType::kInt:
    case VEKUtValueType::kDouble:
      return ReadNumberText(type, text, value);
    case VEKUtValueType::kText:
      break;
  }
  if (!CanCarryText(text.View())) return VEKUtTextReading::kIgnored;
  value = text;
  return VEKUtTextReading::kExact;
}
