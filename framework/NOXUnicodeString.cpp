/*
 * Builds, joins, edits and converts texts stored either inside the object or in a counted heap
 * block. Reserve picks the form by length and must start from an object that holds no block, so
 * changes are written into a fresh temporary and moved in; the move drops the old block through
 * Release. ReplaceAll and BuildFromNum collect their result in a std::string and pass it to
 * Assign, while NOXNumberText does the number work.
 */
#include "NOXUnicodeString.h"

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "NOXNumberText.h"

namespace {

// A null pointer reads as the empty text, whose bytes may still be copied from.
std::string_view ViewOrEmpty(const char* text) {
  return std::string_view(text != nullptr ? text : "");
}

}  // namespace

NOXUnicodeString::NOXUnicodeString(const char* text) {
  SetInlineLength(0);
  const std::string_view view = ViewOrEmpty(text);
  std::memcpy(Reserve(view.size()), view.data(), view.size());
}

NOXUnicodeString::NOXUnicodeString(const char* text, int length) {
  SetInlineLength(0);
  // Tested before the cast: a length of -1 would become a huge size_t. The object is already a
  // valid empty text here.
  if (text == nullptr || length <= 0) return;
  std::memcpy(Reserve(static_cast<size_t>(length)), text, static_cast<size_t>(length));
}

NOXUnicodeString::NOXUnicodeString(std::string_view text) {
  SetInlineLength(0);
  // An empty view may hold a null pointer, which memcpy must not be given even for no bytes.
  if (!text.empty()) std::memcpy(Reserve(text.size()), text.data(), text.size());
}

void NOXUnicodeString::Release() noexcept {
  Block* block = GetBlock();
  // A sole holder frees without a locked instruction: nobody else can take a new hold of a
  // block that no other object points to.
  if (block->holders.load(std::memory_order_acquire) == 1 ||
      block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    block->~Block();
    ::operator delete(block);
  }
  // Back to the inline form, so that the destructor does not release the same block again.
  SetInlineLength(0);
}

char* NOXUnicodeString::Reserve(size_t length) {
  // The last byte stores 15 less the length: 3 bytes store 12, and 15 bytes store 0, which is also
  // the terminator.
  if (length <= kInlineCapacity) {
    SetInlineLength(static_cast<std::uint32_t>(length));
    return bytes_;
  }
  if (length >= UINT32_MAX) throw std::length_error("NOXUnicodeString: text too long");
  Block* block = new (::operator new(sizeof(Block) + length + 1)) Block{{1}};
  char* text = TextOf(block);
  text[length] = '\0';
  const std::uint32_t stored = static_cast<std::uint32_t>(length);
  // Clears the bytes that neither pointer, length nor marker fills, since copies and moves take
  // all 16.
  std::memset(bytes_, 0, sizeof bytes_);
  // NOLINTNEXTLINE(bugprone-sizeof-expression): the pointer itself goes into the bytes.
  std::memcpy(bytes_, &block, sizeof block);
  std::memcpy(bytes_ + 8, &stored, sizeof stored);
  bytes_[15] = static_cast<char>(kShared);
  return text;
}

// Built aside and then swapped in: `text` may lie in this string's own storage.
void NOXUnicodeString::Assign(const char* text, size_t length) {
  // If Reserve throws, only the temporary is lost and this text stays as it was.
  NOXUnicodeString made;
  std::memcpy(made.Reserve(length), text, length);
  *this = std::move(made);
}

NOXUnicodeString& NOXUnicodeString::operator=(const char* text) {
  const std::string_view view = ViewOrEmpty(text);
  Assign(view.data(), view.size());
  return *this;
}

bool NOXUnicodeString::operator==(const char* text) const {
  // Lengths count too, so a text with an embedded zero never equals a C string.
  return std::string_view(GetData(), GetLength()) == ViewOrEmpty(text);
}

NOXUnicodeString& NOXUnicodeString::operator+=(const NOXUnicodeString& other) {
  const size_t mine = GetLength();
  const size_t theirs = other.GetLength();
  if (theirs == 0) return *this;
  // Both sources stay intact until the move, so appending a string to itself works.
  NOXUnicodeString joined;
  char* text = joined.Reserve(mine + theirs);
  std::memcpy(text, GetData(), mine);
  std::memcpy(text + mine, other.GetData(), theirs);
  *this = std::move(joined);
  return *this;
}

int NOXUnicodeString::ReplaceAll(const NOXUnicodeString& from, const NOXUnicodeString& to) {
  const std::string_view text(GetData(), GetLength());
  const std::string_view pattern(from.GetData(), from.GetLength());
  // An empty pattern would match at `start` without advancing it, and the loop would never end.
  if (pattern.empty()) return 0;
  int count = 0;
  std::string result;
  size_t start = 0;
  for (size_t found; (found = text.find(pattern, start)) != std::string_view::npos;) {
    result.append(text.substr(start, found - start)).append(to.GetData(), to.GetLength());
    // Continues behind the match: replacing "aa" by "b" in "aaa" finds one match, then adds the
    // remaining "a", giving "ba" and 1.
    start = found + pattern.size();
    ++count;
  }
  if (count != 0) {
    result.append(text.substr(start));
    Assign(result.data(), result.size());
  }
  return count;
}

int NOXUnicodeString::BuildFromNum(int value, const char* format) {
  std::string text;
  // Formatting into a local leaves the content alone when the format is refused.
  if (!NOXNumberText::FormatInt(value, format, &text)) return -1;
  Assign(text.data(), text.size());
  return 0;
}

int NOXUnicodeString::BuildFromNum(double value, const char* format) {
  std::string text;
  if (!NOXNumberText::FormatDouble(value, format, &text)) return -1;
  Assign(text.data(), text.size());
  return 0;
}

int NOXUnicodeString::ConvertToNum(int* value, const char* format) const {
  // The null test comes first, so the parser never gets a null target.
  return value != nullptr &&
                 NOXNumberText::ParseInt(std::string_view(GetData(), GetLength()), format, value)
             ? 1
             : 0;
}

int NOXUnicodeString::ConvertToNum(double* value, const char* format) const {
  return value != nullptr &&
                 NOXNumberText::ParseDouble(std::string_view(GetData(), GetLength()), format, value)
             ? 1
             : 0;
}
