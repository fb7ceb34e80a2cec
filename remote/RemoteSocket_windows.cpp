#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <winsock2.h>
// After <winsock2.h>.
#include <windows.h>

#include "RemoteSocket.h"

namespace QuorlanRemoteInternal {

// On Windows SO_REUSEADDR lets another socket take the port over; SO_EXCLUSIVEADDRUSE keeps it.
void SetListeningOptions(socket_t socket) {
  BOOL on = TRUE;
  setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on),
             sizeof on);
}

}  // namespace QuorlanRemoteInternal
