/*
 * Fills the buffer from the system's preferred generator, which that flag selects in place of an
 * algorithm handle; status 0 is success.
 */
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After <windows.h>, which it needs.
#include <bcrypt.h>

#include "RemoteToken.h"

namespace QuorlanRemoteInternal {

bool FillRandom(unsigned char* bytes, std::size_t count) {
  return BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count),
                         BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

}  // namespace QuorlanRemoteInternal
