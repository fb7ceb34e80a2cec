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
//
// Standard texts: a std::string or std::string_view converts to a NOXUnicodeString implicitly, so
// that they pass wherever a text is taken; the way back is implicit to std::string only (a copy)
// and explicit to a view, View(), so that comparisons and assignments keep one meaning. The bytes
// are copied as they are, embedded zeros included: the length is kept beside the text, and
// ToStdString() gives every byte back. Only a reader of ConvertToChar() stops at the first zero,
// as it would in any C text.
//
// Storage: a text of up to 15 bytes lives in the object itself. A longer one lives in a block on
// the heap that copies share, so that copying a name or a file text costs no allocation; every
// change gives the changed object a block of its own first, so copies stay independent. The
// count of holders is atomic: two objects that share a block may be copied and destroyed on two
// threads at once, as distinct objects always could.
// Not thread-safe for a shared object; distinct objects are independent.
#ifndef NOX_UNICODE_STRING_H
#define NOX_UNICODE_STRING_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
// Also needed by MinGW's GCC: without <string>, building with hidden visibility, it exports the
// type information of std::bad_alloc and of internal polymorphic classes from the DLLs that
// include this header, which the export check refuses.
#include <string>
#include <string_view>

#include "NOXFrameworkExport.h"

class NOX_FRAMEWORK_EXPORT NOXUnicodeString {
 public:
  NOXUnicodeString() noexcept { SetInlineLength(0); }
  // A null pointer gives an empty string.
  NOXUnicodeString(const char* text);  // NOLINT(google-explicit-constructor): texts are literals
  NOXUnicodeString(const char* text, int length);
  // Copies every byte of `text`. Throws std::bad_alloc, or std::length_error for a text of 4 GiB
  // or more, as a std::string would.
  NOXUnicodeString(std::string_view text);   // NOLINT(google-explicit-constructor)
  NOXUnicodeString(const std::string& text)  // NOLINT(google-explicit-constructor)
      : NOXUnicodeString(std::string_view(text)) {}
  NOXUnicodeString(const NOXUnicodeString& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    if (IsShared()) Hold(GetBlock());
  }
  NOXUnicodeString(NOXUnicodeString&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.SetInlineLength(0);
  }
  // Spelled out without the accessors below: code built without optimisation, as generated
  // declarations often are, would call each of them for every temporary text.
  ~NOXUnicodeString() {
    if (static_cast<unsigned char>(bytes_[15]) == kShared) Release();
  }

  NOXUnicodeString& operator=(const NOXUnicodeString& other) noexcept {
    if (this == &other) return *this;
    if (other.IsShared()) Hold(other.GetBlock());  // first, in case both share one block
    if (IsShared()) Release();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    return *this;
  }
  NOXUnicodeString& operator=(NOXUnicodeString&& other) noexcept {
    if (this != &other) {
      if (IsShared()) Release();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.SetInlineLength(0);
    }
    return *this;
  }
  NOXUnicodeString& operator=(const char* text);

  bool operator==(const NOXUnicodeString& other) const {
    const std::uint32_t length = GetLength();
    if (length != other.GetLength()) return false;
    const char* mine = GetData();
    const char* theirs = other.GetData();
    return mine == theirs || std::memcmp(mine, theirs, length) == 0;
  }
  bool operator==(const char* text) const;
  bool operator!=(const NOXUnicodeString& other) const { return !(*this == other); }
  bool operator!=(const char* text) const { return !(*this == text); }
  // Byte-wise order of the UTF-8 texts, which is the order of their code points.
  bool operator<(const NOXUnicodeString& other) const { return Compare(other) < 0; }
  // The same order in one pass: -1 when this text is less, 1 when `other` is, 0 when equal.
  int Compare(const NOXUnicodeString& other) const {
    return CompareBytes(GetData(), GetLength(), other.GetData(), other.GetLength());
  }
  // The order of two byte texts, as Compare orders strings. Inline and eight bytes a step, read
  // as big-endian numbers so that comparing the numbers compares the bytes in order: the sorted
  // maps compare at every level of their trees.
  static int CompareBytes(const char* a, size_t mine, const char* b, size_t theirs) {
    const size_t common = mine < theirs ? mine : theirs;
    size_t i = 0;
    for (; i + 8 <= common; i += 8) {
      const std::uint64_t x = LoadBigEndian(a + i);
      const std::uint64_t y = LoadBigEndian(b + i);
      if (x != y) return x < y ? -1 : 1;
    }
    for (; i < common; ++i) {
      const unsigned char x = static_cast<unsigned char>(a[i]);
      const unsigned char y = static_cast<unsigned char>(b[i]);
      if (x != y) return x < y ? -1 : 1;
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
  const char* ConvertToChar() const { return GetData(); }
  int GetLengthInByte() const { return static_cast<int>(GetLength()); }
  bool IsEmpty() const { return GetLength() == 0; }
  // Every byte of the text; the view is valid until the string is next changed or destroyed.
  std::string_view View() const { return std::string_view(GetData(), GetLength()); }
  std::string ToStdString() const { return std::string(GetData(), GetLength()); }
  operator std::string() const { return ToStdString(); }  // NOLINT(google-explicit-constructor)

 private:
  // The shared text: the count of objects that hold it, then the bytes and a zero.
  struct Block {
    std::atomic<std::uint32_t> holders;
  };
  static constexpr std::uint32_t kInlineCapacity = 15;
  // The last byte: kInlineCapacity less the length of an inline text (so that a text of 15
  // bytes ends with the zero it holds), or kShared, when the first eight bytes point to a block
  // and the next four hold the length.
  static constexpr unsigned char kShared = 0x80;

  static char* TextOf(Block* block) { return reinterpret_cast<char*>(block + 1); }
  static void Hold(Block* block) { block->holders.fetch_add(1, std::memory_order_relaxed); }

  bool IsShared() const { return static_cast<unsigned char>(bytes_[15]) == kShared; }
  Block* GetBlock() const {
    Block* block;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the pointer itself is what the bytes hold.
    std::memcpy(&block, bytes_, sizeof block);
    return block;
  }
  std::uint32_t GetLength() const {
    if (!IsShared()) return kInlineCapacity - static_cast<unsigned char>(bytes_[15]);
    std::uint32_t length;
    std::memcpy(&length, bytes_ + 8, sizeof length);
    return length;
  }
  const char* GetData() const { return IsShared() ? TextOf(GetBlock()) : bytes_; }
  void SetInlineLength(std::uint32_t length) {
    bytes_[length] = '\0';
    bytes_[15] = static_cast<char>(kInlineCapacity - length);
  }

  // Lets go of the block; the last holder frees it.
  void Release() noexcept;
  // Makes room for a text of `length` bytes, zero-terminated, and returns where it goes.
  // REQUIRES: this object holds no block.
  char* Reserve(size_t length);
  void Assign(const char* text, size_t length);

  // Compilers turn this into one load and a byte swap where that is what it takes.
  static std::uint64_t LoadBigEndian(const char* text) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
    return std::uint64_t{b[0]} << 56 | std::uint64_t{b[1]} << 48 | std::uint64_t{b[2]} << 40 |
           std::uint64_t{b[3]} << 32 | std::uint64_t{b[4]} << 24 | std::uint64_t{b[5]} << 16 |
           std::uint64_t{b[6]} << 8 | std::uint64_t{b[7]};
  }

  alignas(8) char bytes_[16];
};

#endif  // NOX_UNICODE_STRING_H
