/*
 * Makes the token as text and compares a given one with it, reading through to the last character
 * even after a mismatch.
 */
#include "RemoteToken.h"

namespace QuorlanRemoteInternal {

std::string MakeToken() {
  constexpr std::size_t kBytes = 32;
  unsigned char bytes[kBytes];
  if (!FillRandom(bytes, kBytes)) return std::string();
  static const char kDigits[] = "0123456789abcdef";
  std::string token;
  token.reserve(kBytes * 2);
  for (unsigned char byte : bytes) {
    // High half first: the byte 0xa7 becomes "a7".
    token += kDigits[byte >> 4];
    token += kDigits[byte & 0x0f];
  }
  return token;
}

bool SameToken(std::string_view given, std::string_view token) {
  // An empty token, as MakeToken returns on failure, matches nothing, not even an empty one.
  if (given.size() != token.size() || token.empty()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ token[i]);
  }
  return difference == 0;
}

}  // namespace QuorlanRemoteInternal
