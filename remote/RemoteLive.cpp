/*
 * Hands events from the polling thread to the streams of the listening pages, all under one mutex
 * and one condition variable. Send and SendList fill each client's outbox or mark it as needing
 * the list, then wake the streams; Next takes both out for one client. Close makes Next return
 * false and Join return nullptr.
 */
#include "RemoteLive.h"

#include <algorithm>

namespace QuorlanRemoteInternal {

std::shared_ptr<LiveClient> LiveClients::Join() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_ || clients_.size() >= maxClients_) return nullptr;
  clients_.push_back(std::make_shared<LiveClient>());
  return clients_.back();
}

void LiveClients::Leave(const std::shared_ptr<LiveClient>& client) {
  std::lock_guard<std::mutex> lock(mutex_);
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

bool LiveClients::HasClients() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !clients_.empty();
}

void LiveClients::Send(const std::string& event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& client : clients_) {
      if (client->needsList_) continue;  // the list that it is sent next holds this already
      if (client->outbox_.size() >= maxEvents_) {
        // With maxEvents_ at 3, a fourth event drops the three waiting and itself, since the list
        // replaces them all.
        client->outbox_.clear();
        client->needsList_ = true;
      } else {
        client->outbox_.push_back(event);
      }
    }
  }
  ready_.notify_all();
}

void LiveClients::SendList() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& client : clients_) {
      client->outbox_.clear();
      client->needsList_ = true;
    }
  }
  ready_.notify_all();
}

bool LiveClients::Next(LiveClient& client, std::vector<std::string>& events, bool& list,
                       std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  ready_.wait_for(lock, wait,
                  [&] { return closed_ || client.needsList_ || !client.outbox_.empty(); });
  if (closed_) return false;
  list = client.needsList_;
  // Flag and outbox are taken under one lock, so an event sent from here on queues behind the
  // list. A wait that times out still returns true, with no events.
  client.needsList_ = false;
  events.assign(client.outbox_.begin(), client.outbox_.end());
  client.outbox_.clear();
  return true;
}

void LiveClients::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

std::string Event(const char* name, const std::string& data) {
  return std::string("event: ") + name + "\ndata: " + data + "\n\n";
}

}  // namespace QuorlanRemoteInternal
