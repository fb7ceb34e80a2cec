/*
 * Fills a buffer with random bytes, on Linux by getrandom() with the random device as fallback,
 * elsewhere from the device alone.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "RemoteToken.h"

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace QuorlanRemoteInternal {
namespace {

// The random device, for a system without getrandom() or one whose kernel lacks it.
bool ReadUrandom(unsigned char* bytes, std::size_t count) {
  int file = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  std::size_t done = 0;
  while (done < count) {
    ssize_t got = read(file, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    // End of file or a real error ends the loop; the count below then reports the shortfall.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(file);
  return done == count;
}

}  // namespace

bool FillRandom(unsigned char* bytes, std::size_t count) {
#if defined(__linux__)
  std::size_t done = 0;
  while (done < count) {
    ssize_t got = getrandom(bytes + done, count - done, 0);
    if (got < 0 && errno == EINTR) continue;
    // The fallback fills the whole buffer again, from its start.
    if (got < 0) return ReadUrandom(bytes, count);
    // A call may give fewer bytes than asked, so the loop goes on from there.
    done += static_cast<std::size_t>(got);
  }
  return true;
#else
  return ReadUrandom(bytes, count);
#endif
}

}  // namespace QuorlanRemoteInternal
