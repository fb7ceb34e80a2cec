// The listening socket's options, which differ by system: the port is this server's alone.
#ifndef QUORLAN_REMOTE_SOCKET_H
#define QUORLAN_REMOTE_SOCKET_H

#include <httplib.h>

namespace QuorlanRemoteInternal {

// cpp-httplib's own options also let a second server bind the same port and share its
// connections; these let a restarted server bind again at once, and no other one beside it.
void SetListeningOptions(socket_t socket);

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_SOCKET_H
