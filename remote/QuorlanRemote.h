// QuorlanRemote: the web panel. The application serves a page that lists and edits its debug
// variables from a browser, and an API that `quorlan-vars --live` and scripts use.
//
//   static QuorlanRemote remote;
//   if (remote.Start("127.0.0.1", 0)) {           // 0: a free port
//     std::printf("Open %s\n", remote.Url().c_str());
//   } else {
//     std::printf("No web panel: %s\n", remote.Error().c_str());
//   }
//   while (running) {
//     remote.Poll();                               // once per frame, on the variables' thread
//     ...
//   }
//
// Threads: the library takes no locks, so the server's threads never touch a variable. Every
// change waits in one bounded queue until Poll applies it on the application's thread, and every
// read is answered from what the last Poll took. A request that Poll does not reach within
// `answerTimeoutMs` is withdrawn and answered 503: it is never applied later.
//
// Who may use it: the URL carries a token, random for each Start, which every request must carry
// too. Only the page and its API are served, to clients that name the bound address (or an
// allowed host) and come from no other origin. The token does not protect against anyone who can
// read the URL, nor, when bound beyond the loopback address, against anyone who can watch the
// network: there is no TLS.
#ifndef QUORLAN_REMOTE_H
#define QUORLAN_REMOTE_H

#include <memory>
#include <string>
#include <vector>

struct QuorlanRemoteOptions {
  // Changes are refused (403); the page shows values and offers no editor.
  bool readOnly = false;
  // Host names that requests may name besides the bound address ("localhost" too when bound to
  // a loopback address), as a proxy or a machine name would: "mybox.example".
  std::vector<std::string> allowedHosts;
  // How long a request waits for Poll before it is answered 503.
  int answerTimeoutMs = 2000;
  // Limits: a request body, open connections, requests per second (burst: one second's worth),
  // pages listening for live updates, and changes waiting for Poll.
  size_t maxBodyBytes = 64 * 1024;
  int maxConnections = 32;
  int maxRequestsPerSecond = 500;
  int maxLiveClients = 8;
  int maxQueuedChanges = 256;
};

class QuorlanRemoteServer;  // defined inside the component

class QuorlanRemote {
 public:
  QuorlanRemote();
  // Stops the server, as Stop does.
  ~QuorlanRemote();
  QuorlanRemote(const QuorlanRemote&) = delete;
  QuorlanRemote& operator=(const QuorlanRemote&) = delete;

  // Starts serving on `address` and `port` (0: a free one), with a new token. Binds only where
  // it is told: "127.0.0.1" keeps it to this machine; "0.0.0.0" or a network address opens it to
  // others. False, with Error() saying why, when the address cannot be bound, the system gives no
  // random token or the server is already running. Never throws.
  bool Start(const std::string& address, int port,
             const QuorlanRemoteOptions& options = QuorlanRemoteOptions());
  // Answers waiting requests with 503, joins the server's threads and closes its port. Nothing
  // half applied remains. Does nothing when stopped.
  void Stop();
  bool IsRunning() const;

  // Applies the waiting changes in order, answers them, and takes the values, hints and storage
  // status that reads and live updates are answered from. Once per frame, on the thread that
  // uses the variables. Does nothing when stopped.
  void Poll();

  // "http://ADDRESS:PORT/?token=TOKEN" while running, else empty.
  std::string Url() const;
  // The port bound, 0 when stopped.
  int Port() const;
  // Why the last Start failed; empty after one that succeeded.
  std::string Error() const;

 private:
  std::unique_ptr<QuorlanRemoteServer> server_;
  std::string error_;
};

#endif  // QUORLAN_REMOTE_H
