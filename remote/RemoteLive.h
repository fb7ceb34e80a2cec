// The pages that listen for live updates: each has a bounded outbox of events that Poll fills
// and the client's stream empties. A client that falls too far behind loses its backlog and is
// sent the whole list again instead, so that a slow page costs a bounded amount of memory.
#ifndef QUORLAN_REMOTE_LIVE_H
#define QUORLAN_REMOTE_LIVE_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace QuorlanRemoteInternal {

class LiveClients;

// One listening page. Its stream asks for what to send with LiveClients::Next.
class LiveClient {
 private:
  friend class LiveClients;
  std::deque<std::string> outbox_;
  bool needsList_ = true;  // the list first, and again after the outbox overflowed
};

class LiveClients {
 public:
  LiveClients(int maxClients, std::size_t maxEvents)
      : maxClients_(static_cast<std::size_t>(maxClients)), maxEvents_(maxEvents) {}

  // A place for one more client, or nullptr when all are taken or the server stops.
  std::shared_ptr<LiveClient> Join();
  void Leave(const std::shared_ptr<LiveClient>& client);
  bool HasClients();

  // Poll: `event` (a whole event, "event: ...\ndata: ...\n\n") for every client.
  void Send(const std::string& event);
  // Poll: every client is sent the whole list next, in place of what waits.
  void SendList();

  // The client's stream: waits up to `wait` for events and moves them into `events`; `list` is
  // set when the stream is to send the whole list first. False when the server stops.
  bool Next(LiveClient& client, std::vector<std::string>& events, bool& list,
            std::chrono::milliseconds wait);

  // Ends every stream and refuses new clients.
  void Close();

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::shared_ptr<LiveClient>> clients_;
  std::size_t maxClients_;
  std::size_t maxEvents_;
  bool closed_ = false;
};

// "event: NAME\ndata: DATA\n\n"; DATA is JSON, which holds no line break.
std::string Event(const char* name, const std::string& data);

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_LIVE_H
