#include <sys/socket.h>

#include "RemoteSocket.h"

namespace QuorlanRemoteInternal {

// SO_REUSEADDR only binds over connections of an earlier run that are closing; SO_REUSEPORT,
// which would share the port with another server, is left off.
void SetListeningOptions(socket_t socket) {
  int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

}  // namespace QuorlanRemoteInternal
