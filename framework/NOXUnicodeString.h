// NOXUnicodeString: the framework's text class. It holds UTF-8 text by value.
//
//   NOXUnicodeString path("settings");
//   path += NOXUnicodeString("/file.xml");
//   NOXUnicodeString line;
//   line.BuildFromNum(42, "%d");       // "42"
//   int n = 0;
//   if (line.ConvertToNum(&n, "%d")) { /* n == 42 */ }
//
// Numbers are formatted and read in the forms of the C locale, whatever locale the host
// application has set, so a stored text means the same number on every machine.
// Not thread-safe for a shared object; distinct objects are independent.
#ifndef NOX_UNICODE_STRING_H
#define NOX_UNICODE_STRING_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "NOXFrameworkExport.h"

class NOX_FRAMEWORK_EXPORT NOXUnicodeString {
 public:
  NOXUnicodeString() = default;
  // A null pointer gives an empty string.
  NOXUnicodeString(const char* text);  // NOLINT(google-explicit-constructor): texts are literals
  NOXUnicodeString(const char* text, int length);
  NOXUnicodeString(const NOXUnicodeString& other) = default;
  NOXUnicodeString(NOXUnicodeString&& other) noexcept = default;
  ~NOXUnicodeString() = default;

  NOXUnicodeString& operator=(const NOXUnicodeString& other) = default;
  NOXUnicodeString& operator=(NOXUnicodeString&& other) noexcept = default;
  NOXUnicodeString& operator=(const char* text);

  bool operator==(const NOXUnicodeString& other) const { return text_ == other.text_; }
  bool operator==(const char* text) const;
  bool operator!=(const NOXUnicodeString& other) const { return !(*this == other); }
  bool operator!=(const char* text) const { return !(*this == text); }
  // Byte-wise order of the UTF-8 texts, which is the order of their code points.
  bool operator<(const NOXUnicodeString& other) const { return text_ < other.text_; }
  // The same order in one pass: -1 when this text is less, 1 when `other` is, 0 when equal.
  // Inline and eight bytes a step, read as big-endian numbers so that comparing the numbers
  // compares the bytes in order: the sorted maps compare at every level of their trees.
  int Compare(const NOXUnicodeString& other) const {
    const size_t mine = text_.size();
    const size_t theirs = other.text_.size();
    const size_t common = mine < theirs ? mine : theirs;
    size_t i = 0;
    for (; i + 8 <= common; i += 8) {
      const std::uint64_t a = LoadBigEndian(text_.data() + i);
      const std::uint64_t b = LoadBigEndian(other.text_.data() + i);
      if (a != b) return a < b ? -1 : 1;
    }
    for (; i < common; ++i) {
      const unsigned char a = static_cast<unsigned char>(text_[i]);
      const unsigned char b = static_cast<unsigned char>(other.text_[i]);
      if (a != b) return a < b ? -1 : 1;
    }
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
  }

  NOXUnicodeString& operator+=(const NOXUnicodeString& other);

  // Replaces every occurrence of `from`, scanning left to right, by `to`; replaced text is not
  // scanned again. Returns the number of replacements; an empty `from` replaces nothing.
  int ReplaceAll(const NOXUnicodeString& from, const NOXUnicodeString& to);

  // Replaces the content by `value` formatted with a printf-style format: "%d" or "%i" for an
  // int; "%g", "%e" or "%f", optionally with a precision such as "%.3f", for a double. Returns 0,
  // or -1 with the content unchanged when the format is not one of these.
  int BuildFromNum(int value, const char* format);
  int BuildFromNum(double value, const char* format);

  // Reads a number as scanf reads it with "%d" (int) or "%le", "%lf", "%lg" (double): leading
  // white space is skipped, a sign may come first, text after the number is ignored. Returns
  // nonzero and stores the number on success. Returns 0 and leaves *value untouched when the
  // text holds no number, when the number lies outside the type's range, or when the format is
  // not one of these.
  int ConvertToNum(int* value, const char* format) const;
  int ConvertToNum(double* value, const char* format) const;

  // The zero-terminated UTF-8 text; valid until the string is next changed or destroyed.
  const char* ConvertToChar() const { return text_.c_str(); }
  int GetLengthInByte() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }

 private:
  // Compilers turn this into one load and a byte swap where that is what it takes.
  static std::uint64_t LoadBigEndian(const char* text) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
    return std::uint64_t{b[0]} << 56 | std::uint64_t{b[1]} << 48 | std::uint64_t{b[2]} << 40 |
           std::uint64_t{b[3]} << 32 | std::uint64_t{b[4]} << 24 | std::uint64_t{b[5]} << 16 |
           std::uint64_t{b[6]} << 8 | std::uint64_t{b[7]};
  }

  std::string text_;
};

#endif  // NOX_UNICODE_STRING_H
