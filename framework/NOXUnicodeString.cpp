#include "NOXUnicodeString.h"

#include <cstring>

#include "NOXNumberText.h"

NOXUnicodeString::NOXUnicodeString(const char* text) : text_(text != nullptr ? text : "") {}

NOXUnicodeString::NOXUnicodeString(const char* text, int length)
    : text_(text != nullptr && length > 0 ? std::string(text, static_cast<size_t>(length))
                                          : std::string()) {}

NOXUnicodeString& NOXUnicodeString::operator=(const char* text) {
  text_.assign(text != nullptr ? text : "");
  return *this;
}

bool NOXUnicodeString::operator==(const char* text) const {
  return text_ == (text != nullptr ? text : "");
}

NOXUnicodeString& NOXUnicodeString::operator+=(const NOXUnicodeString& other) {
  text_ += other.text_;
  return *this;
}

int NOXUnicodeString::ReplaceAll(const NOXUnicodeString& from, const NOXUnicodeString& to) {
  if (from.text_.empty()) return 0;
  int count = 0;
  std::string result;
  size_t start = 0;
  for (size_t found; (found = text_.find(from.text_, start)) != std::string::npos;) {
    result.append(text_, start, found - start).append(to.text_);
    start = found + from.text_.size();
    ++count;
  }
  if (count != 0) {
    result.append(text_, start, std::string::npos);
    text_.swap(result);
  }
  return count;
}

int NOXUnicodeString::BuildFromNum(int value, const char* format) {
  return nox_number_text::FormatInt(value, format, &text_) ? 0 : -1;
}

int NOXUnicodeString::BuildFromNum(double value, const char* format) {
  return nox_number_text::FormatDouble(value, format, &text_) ? 0 : -1;
}

int NOXUnicodeString::ConvertToNum(int* value, const char* format) const {
  return value != nullptr && nox_number_text::ParseInt(text_, format, value) ? 1 : 0;
}

int NOXUnicodeString::ConvertToNum(double* value, const char* format) const {
  return value != nullptr && nox_number_text::ParseDouble(text_, format, value) ? 1 : 0;
}
