// port.h: the compiler builtins and C library calls whose spelling differs from one compiler or
// C library to the next, each behind one name, so that the code using them has no #if of its
// own. It includes only the system's and the compiler's headers, so every folder may include it.
//
//   QuorlanPort::Prefetch(node->left);
//   const int i = QuorlanPort::CountTrailingZeros(bits);
//   const std::string text = QuorlanPort::SystemErrorText(errno);
//
// Everything here may be called from any thread.
#ifndef QUORLAN_PORT_PORT_H
#define QUORLAN_PORT_PORT_H

#include <string.h>

#include <cstdint>
#include <string>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace QuorlanPort {

// Asks the processor to start loading the memory at `address` into its cache. A hint only: it
// never faults, also on a null or dangling address, and changes nothing the program can see.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

// The number of zero bits below the lowest one bit of `bits`.
// REQUIRES: bits != 0 (the builtins leave the answer for zero undefined).
inline int CountTrailingZeros(std::uint32_t bits) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_ctz(bits);
#elif defined(_MSC_VER)
  unsigned long index = 0;
  _BitScanForward(&index, bits);
  return static_cast<int>(index);
#else
  int count = 0;
  for (; (bits & 1u) == 0; bits >>= 1) ++count;
  return count;
#endif
}

namespace internal {
// glibc's strerror_r (the GNU one, which C++ compilers select) returns its text, which may or
// may not be the buffer; the POSIX one, and Windows' strerror_s, return 0 once the buffer holds
// the text. Overloading on the result takes whichever the C library declares.
inline const char* ErrorTextOf(const char* result, const char* /*buffer*/) { return result; }
inline const char* ErrorTextOf(int result, const char* buffer) {
  return result == 0 ? buffer : "Unknown error";
}
}  // namespace internal

// The C library's text for the error number `code` (an errno value), in the C library's words;
// "Unknown error" when it has none.
inline std::string SystemErrorText(int code) {
  char buffer[256] = "";
#if defined(_WIN32)
  return internal::ErrorTextOf(strerror_s(buffer, sizeof buffer, code), buffer);
#else
  return internal::ErrorTextOf(strerror_r(code, buffer, sizeof buffer), buffer);
#endif
}

}  // namespace QuorlanPort

#endif  // QUORLAN_PORT_PORT_H
