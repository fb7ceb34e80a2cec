// The web panel without its sockets: every request is answered here, from plain values, and the
// application's side runs in Poll. The server turns connections into Handle calls; a test, a
// fuzz target or a benchmark calls Handle and Poll itself:
//
//   QuorlanRemoteInternal::Router router(config);   // on the variables' thread
//   Response list = router.Handle(request);         // any thread
//   router.Poll();                                  // the variables' thread
//
// A change (POST /api/set or /api/reset) waits in Handle until a Poll on another thread applies
// it; with no Poll running it is answered 503 after `answerTimeoutMs`, unchanged. Reads are
// answered from the snapshot of the last Poll (or of the constructor).
#ifndef QUORLAN_REMOTE_ROUTER_H
#define QUORLAN_REMOTE_ROUTER_H

#include <string>
#include <vector>

#include "QuorlanRemote.h"
#include "RemoteLive.h"
#include "RemoteMessage.h"
#include "RemotePoller.h"
#include "RemoteQueue.h"
#include "RemoteSecurity.h"
#include "RemoteSnapshot.h"

namespace QuorlanRemoteInternal {

struct RouterConfig {
  std::string address;  // as bound, for the Host check
  int port = 0;
  std::string token;
  QuorlanRemoteOptions options;
};

class Router {
 public:
  // The application's thread: subscribes to the changes and takes the first snapshot.
  explicit Router(const RouterConfig& config);

  // Any thread: Admit, then Route. Never throws.
  Response Handle(const Request& request);
  // The checks that need no body (Host, origin, token, rate, declared length); false with the
  // refusal in `refusal`.
  bool Admit(const Request& request, Response& refusal);
  // The answer to an admitted request. Never throws.
  Response Route(const Request& request);

  // The application's thread.
  void Poll() { poller_.Poll(); }
  // Refuses new changes and streams, and answers those waiting with 503.
  void Close();

  // The stream of `client`: waits up to `wait` for events and returns them as text to send,
  // empty when none came; false when the stream is to end.
  bool NextEvents(LiveClient& client, std::string& text, std::chrono::milliseconds wait);
  void Leave(const std::shared_ptr<LiveClient>& client) { live_.Leave(client); }

  // The security headers that every answer carries, added to `response`.
  static void AddSecurityHeaders(Response& response, bool page);

 private:
  Response RouteGet(const Request& request);
  Response RoutePost(const Request& request);
  Response ServePage(const std::string& path);

  QuorlanRemoteOptions options_;
  Security security_;
  ChangeQueue queue_;
  SnapshotHolder snapshots_;
  LiveClients live_;
  Poller poller_;
};

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_ROUTER_H
