/*
 * Turns numbers into text and back without regard to the locale, steered by printf and scanf style
 * formats. Formatting has ParseFormat check the format and extract the precision, then writes
 * through a local buffer. Parsing marks out the number by hand; for doubles from_chars then
 * converts it, as that function accepts neither a plus sign nor a 0x prefix. The caller's result
 * is assigned only after the last check has passed.
 */
#include "NOXNumberText.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace NOXNumberText {
namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive match of `word` at p; returns the length matched or 0.
size_t MatchWord(const char* p, const char* end, const char* word) {
  size_t n = std::strlen(word);
  if (static_cast<size_t>(end - p) < n) return 0;
  for (size_t i = 0; i < n; ++i) {
    // Only the text is lowered, so `word` must be given in lower case.
    if (Lower(p[i]) != word[i]) return 0;
  }
  return n;
}

// Parses "%[.N]c" where c is one of `conversions`; returns the conversion letter or 0.
char ParseFormat(const char* format, const char* conversions, int* precision) {
  if (format == nullptr || format[0] != '%') return 0;
  const char* p = format + 1;
  *precision = -1;
  if (*p == '.') {
    ++p;
    *precision = 0;
    // At most three digits are taken, which caps the precision at 999. In "%.1000f" the fourth
    // digit is then read as the conversion letter and the format is refused.
    for (int digits = 0; IsDigit(*p) && digits < 3; ++digits)
      *precision = *precision * 10 + (*p++ - '0');
  }
  // The test for the end of the text must come first, because strchr also finds the terminating
  // null and would accept "%" alone.
  if (*p == '\0' || p[1] != '\0' || std::strchr(conversions, *p) == nullptr) return 0;
  return *p;
}

// The double scanf-style reader once white space is skipped: the sign and the body.
// Returns where the number ends, or nullptr when no whole number stands at p.
const char* ScanDouble(const char* p, const char* end, double* value) {
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = (*p++ == '-');
  double magnitude = 0;
  const char* stop = nullptr;
  // The longer word is tried first because "inf" is a prefix of "infinity" and would stop after
  // three characters.
  if (size_t n = MatchWord(p, end, "infinity"); n != 0 || (n = MatchWord(p, end, "inf")) != 0) {
    magnitude = std::numeric_limits<double>::infinity();
    stop = p + n;
  } else if (MatchWord(p, end, "nan") != 0) {
    magnitude = std::numeric_limits<double>::quiet_NaN();
    stop = p + 3;
    // "nan(chars)" takes the parenthesised part when it is closed.
    if (stop < end && *stop == '(') {
      const char* q = stop + 1;
      while (q < end && (IsHexDigit(*q) || (*q >= 'g' && *q <= 'z') || (*q >= 'G' && *q <= 'Z') ||
                         *q == '_')) {
        ++q;
      }
      // Without the closing parenthesis only the three letters count, so "nan(ab" ends after
      // "nan".
      if (q < end && *q == ')') stop = q + 1;
    }
  } else {
    // A hexadecimal body starts after the prefix and has a binary exponent in decimal digits:
    // "0x1.8p3" is 1.5 times 8, which gives 12.
    bool hex = end - p >= 2 && p[0] == '0' && Lower(p[1]) == 'x';
    const char* body = hex ? p + 2 : p;
    auto digit = hex ? IsHexDigit : IsDigit;
    const char* q = body;
    size_t mantissa_digits = 0;
    while (q < end && digit(*q)) ++q, ++mantissa_digits;
    if (q < end && *q == '.') {
      ++q;
      while (q < end && digit(*q)) ++q, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return nullptr;  // "", ".", "0x": a prefix, not a number
    if (q < end && Lower(*q) == (hex ? 'p' : 'e')) {
      const char* e = q + 1;
      if (e < end && (*e == '+' || *e == '-')) ++e;
      if (e >= end || !IsDigit(*e)) return nullptr;  // "1e", "1e+": an unfinished exponent
      while (e < end && IsDigit(*e)) ++e;
      q = e;
    }
    auto result = std::from_chars(body, q, magnitude,
                                  hex ? std::chars_format::hex : std::chars_format::general);
    // A value outside the range of double, such as "1e999", is reported through ec and refused.
    // The pointer test makes sure that the conversion used the whole stretch marked out above.
    if (result.ec != std::errc() || result.ptr != q) return nullptr;
    stop = q;
  }
  *value = negative ? -magnitude : magnitude;
  return stop;
}

}  // namespace

bool FormatInt(int value, const char* format, std::string* text) {
  int precision = 0;
  // ParseFormat leaves the precision at -1 when the format has none, so "%d" passes and "%.3d" is
  // refused.
  if (ParseFormat(format, "di", &precision) == 0 || precision >= 0) return false;
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text->assign(buffer, result.ptr);
  return true;
}

bool FormatDouble(double value, const char* format, std::string* text) {
  int precision = 0;
  char conversion = ParseFormat(format, "gef", &precision);
  if (conversion == 0) return false;
  // Six is printf's default when no precision is given.
  if (precision < 0) precision = 6;
  std::chars_format style = conversion == 'g'   ? std::chars_format::general
                            : conversion == 'e' ? std::chars_format::scientific
                                                : std::chars_format::fixed;
  // Large enough for "%.999f" of the greatest double.
  char buffer[1400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, style, precision);
  if (result.ec != std::errc()) return false;
  text->assign(buffer, result.ptr);
  return true;
}

bool ParseInt(std::string_view text, const char* format, int* value) {
  if (format == nullptr || std::strcmp(format, "%d") != 0) return false;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsCSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = (*p++ == '-');
  const char* digits = p;
  while (p < end && IsDigit(*p)) ++p;
  // A sign with no digit after it, or text that starts with something else, reads nothing.
  if (p == digits) return false;
  // Accumulate as a negative number so that the least int is reachable.
  long long magnitude = 0;
  for (const char* d = digits; d < p; ++d) {
    magnitude = magnitude * 10 + (*d - '0');
    // The magnitude may reach 2147483648, one more than the greatest int, so that "-2147483648"
    // can be read. Testing after each digit also keeps the next multiplication well inside long
    // long, however many digits follow.
    if (magnitude > 1LL + std::numeric_limits<int>::max()) return false;
  }
  long long result = negative ? -magnitude : magnitude;
  // Without a minus sign 2147483648 passes the loop and is refused here.
  if (result > std::numeric_limits<int>::max()) return false;
  *value = static_cast<int>(result);
  return true;
}

bool ParseDouble(std::string_view text, const char* format, double* value) {
  if (format == nullptr || (std::strcmp(format, "%le") != 0 && std::strcmp(format, "%lf") != 0 &&
                            std::strcmp(format, "%lg") != 0)) {
    return false;
  }
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsCSpace(*p)) ++p;
  double number = 0;
  // The end of the number is only tested for null, which is why trailing text as in "2.5mm" is
  // accepted and gives 2.5.
  if (ScanDouble(p, end, &number) == nullptr) return false;
  *value = number;
  return true;
}

}  // namespace NOXNumberText
