// The web panel's token: 32 bytes from the system's secure random source as 64 hexadecimal
// digits, new for each start, and the comparison of a token that a request carries with it.
#ifndef QUORLAN_REMOTE_TOKEN_H
#define QUORLAN_REMOTE_TOKEN_H

#include <cstddef>
#include <string>
#include <string_view>

namespace QuorlanRemoteInternal {

// Fills `count` bytes from the system's secure random source. False, with `bytes` unspecified,
// when the system gives none. Defined in the platform's own file.
bool FillRandom(unsigned char* bytes, std::size_t count);

// A new token, or an empty text when the system gives no random bytes.
std::string MakeToken();

// Whether `given` equals `token`, in a time that depends on their lengths only, so that the
// time of an answer tells nothing of how much of a guess was right.
bool SameToken(std::string_view given, std::string_view token);

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_TOKEN_H
