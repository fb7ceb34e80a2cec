// UTF-8 to UTF-16 and back for the Windows API, whose wide functions take every character that a
// path, a command line or the environment can hold. Built on Windows only; it knows nothing of
// Quorlan, so the framework uses it as well as the library and the programs around them.
#ifndef QUORLAN_PLATFORM_UTF16_H
#define QUORLAN_PLATFORM_UTF16_H

#include <string>
#include <string_view>

namespace QuorlanPlatform {

// Converts `text` into `wide`. With `strict`, an invalid UTF-8 sequence fails the conversion;
// without it, it becomes U+FFFD. Returns false when nothing was converted (an empty text too).
bool ConvertUtf8(std::string_view text, std::wstring& wide, bool strict);

// UTF-8 as UTF-16; invalid sequences become U+FFFD.
std::wstring Widen(std::string_view text);

// UTF-16 as UTF-8; unpaired surrogates become U+FFFD.
std::string Narrow(std::wstring_view wide);

}  // namespace QuorlanPlatform

#endif  // QUORLAN_PLATFORM_UTF16_H
