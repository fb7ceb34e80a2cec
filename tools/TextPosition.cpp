#include "TextPosition.h"

#include <cstdint>

namespace {

// How the file holds its characters: in units of 1 (UTF-8), 2 or 4 bytes, after a byte order
// mark of `mark` bytes.
struct Encoding {
  size_t unit;
  bool bigEndian;
  size_t mark;
};

Encoding EncodingOf(const std::string& bytes) {
  const auto startsWith = [&bytes](const char* prefix, size_t size) {
    return bytes.compare(0, size, prefix, size) == 0;
  };
  // UTF-32's little-endian mark starts with UTF-16's, so it is asked first.
  if (startsWith("\xFF\xFE\0\0", 4)) return {4, false, 4};
  if (startsWith("\0\0\xFE\xFF", 4)) return {4, true, 4};
  if (startsWith("\xFF\xFE", 2)) return {2, false, 2};
  if (startsWith("\xFE\xFF", 2)) return {2, true, 2};
  return {1, false, startsWith("\xEF\xBB\xBF", 3) ? size_t{3} : 0};
}

std::uint32_t UnitAt(const std::string& bytes, size_t at, const Encoding& encoding) {
  std::uint32_t unit = 0;
  for (size_t i = 0; i < encoding.unit; ++i) {
    const size_t byte = encoding.bigEndian ? i : encoding.unit - 1 - i;
    unit = (unit << 8) | static_cast<unsigned char>(bytes[at + byte]);
  }
  return unit;
}

size_t Utf8Length(std::uint32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

std::string LineAndColumn(const std::string& bytes, size_t offset) {
  const Encoding encoding = EncodingOf(bytes);
  size_t line = 1;
  size_t column = 1;
  size_t at = encoding.mark;                 // in the file
  size_t read = encoding.mark == 0 ? 0 : 3;  // in the text as UTF-8
  while (read < offset && at + encoding.unit <= bytes.size()) {
    std::uint32_t c = UnitAt(bytes, at, encoding);
    at += encoding.unit;
    const bool high = encoding.unit == 2 && c >= 0xD800 && c < 0xDC00;
    if (high && at + 2 <= bytes.size() && (UnitAt(bytes, at, encoding) & 0xFC00) == 0xDC00) {
      c = 0x10000 + ((c - 0xD800) << 10) + (UnitAt(bytes, at, encoding) - 0xDC00);
      at += 2;
    }
    // A UTF-8 file is walked byte by byte, and a character starts at every byte but the
    // continuation bytes.
    read += encoding.unit == 1 ? 1 : Utf8Length(c);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if (encoding.unit != 1 || (c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
