/*
 * Converts between UTF-8 and UTF-16 in two passes: a call without a buffer returns the needed
 * length, then a second call fills a string of that size.
 */
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "Utf16.h"

namespace QuorlanPlatform {

bool ConvertUtf8(std::string_view text, std::wstring& wide, bool strict) {
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int length = static_cast<int>(text.size());
  // The explicit length keeps a terminator out of the count: the two bytes of "é" need 1. An empty
  // text gives 0 and takes the failure path.
  const int needed = MultiByteToWideChar(CP_UTF8, flags, text.data(), length, nullptr, 0);
  if (needed <= 0) {
    wide.clear();
    return false;
  }
  wide.assign(static_cast<size_t>(needed), L'\0');
  return MultiByteToWideChar(CP_UTF8, flags, text.data(), length, wide.data(), needed) == needed;
}

std::wstring Widen(std::string_view text) {
  std::wstring wide;
  ConvertUtf8(text, wide, false);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  const int length = static_cast<int>(wide.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string();
  std::string text(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), needed, nullptr, nullptr);
  return text;
}

}  // namespace QuorlanPlatform
