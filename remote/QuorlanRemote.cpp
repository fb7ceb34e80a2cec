/*
 * Forwards each call to a server held in server_, and that pointer being non-null is the whole
 * running state. Start fills it, Stop empties it, and Poll, Url and Port do nothing or answer
 * empty or 0 while it is null.
 */
#include "QuorlanRemote.h"

#include <exception>

#include "RemoteServer.h"

QuorlanRemote::QuorlanRemote() = default;

QuorlanRemote::~QuorlanRemote() { Stop(); }

bool QuorlanRemote::Start(const std::string& address, int port,
                          const QuorlanRemoteOptions& options) {
  if (server_) {
    error_ = "The web panel is already running at " + server_->Url();
    return false;
  }
  try {
    auto server = std::make_unique<QuorlanRemoteServer>();
    std::string error;
    if (!server->Start(address, port, options, error)) {
      error_ = error;
      return false;
    }
    // Kept only once it has started, so a refused or throwing Start leaves server_ null and can be
    // tried again.
    server_ = std::move(server);
    error_.clear();
    return true;
  } catch (const std::exception& error) {
    error_ = std::string("The web panel could not start: ") + error.what();
    return false;
  }
}

void QuorlanRemote::Stop() {
  if (!server_) return;
  server_->Stop();
  server_.reset();
}

bool QuorlanRemote::IsRunning() const { return server_ != nullptr; }

void QuorlanRemote::Poll() {
  if (server_) server_->Poll();
}

std::string QuorlanRemote::Url() const { return server_ ? server_->Url() : std::string(); }

int QuorlanRemote::Port() const { return server_ ? server_->Port() : 0; }

std::string QuorlanRemote::Error() const { return error_; }
