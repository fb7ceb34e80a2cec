// The web panel's sockets: cpp-httplib's server on its own thread, a bounded pool of threads for
// the connections, and the glue that turns each request into a Router call and each live client
// into a stream of server-sent events.
#ifndef QUORLAN_REMOTE_SERVER_H
#define QUORLAN_REMOTE_SERVER_H

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "QuorlanRemote.h"
#include "RemoteRouter.h"

class QuorlanRemoteServer {
 public:
  QuorlanRemoteServer() = default;
  ~QuorlanRemoteServer() { Stop(); }

  // Binds, and starts the listening thread. False with `error` when it could not.
  bool Start(const std::string& address, int port, const QuorlanRemoteOptions& options,
             std::string& error);
  void Stop();
  void Poll() { router_->Poll(); }
  std::string Url() const;
  int Port() const { return port_; }

 private:
  void Configure(const QuorlanRemoteOptions& options);
  void Answer(const httplib::Request& request, httplib::Response& response);
  void Stream(const std::shared_ptr<QuorlanRemoteInternal::LiveClient>& client,
              httplib::Response& response);

  httplib::Server server_;
  std::unique_ptr<QuorlanRemoteInternal::Router> router_;
  std::thread listener_;
  std::shared_ptr<std::atomic<bool>> stopping_;
  std::string address_;
  std::string token_;
  int port_ = 0;
};

#endif  // QUORLAN_REMOTE_SERVER_H
