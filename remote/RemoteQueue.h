// The changes that wait for Poll: one bounded, locked queue between the server's threads, which
// put a change in and wait for its answer, and the application's thread, which takes them all in
// Poll and answers each. A change that Poll has not taken when its wait ends is withdrawn, so a
// change is either applied and answered by Poll, or refused and never applied.
#ifndef QUORLAN_REMOTE_QUEUE_H
#define QUORLAN_REMOTE_QUEUE_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "RemoteMessage.h"

namespace QuorlanRemoteInternal {

// A change as the request gave it, its fields already checked for their presence and kind.
struct Change {
  enum class Kind { kSet, kReset };
  Kind kind = Kind::kSet;
  nlohmann::json body;
};

// One change and, once Poll answered it, its answer.
struct PendingChange {
  Change change;
  bool answered = false;
  Response answer;
};

class ChangeQueue {
 public:
  explicit ChangeQueue(std::size_t capacity) : capacity_(capacity) {}

  // Any thread but the application's: queues `change` and waits up to `timeout` for its answer.
  // 503 at once when the queue is full or closed; 503 when the wait ends first, the change then
  // withdrawn; 503 when Close comes first.
  Response Submit(Change change, std::chrono::milliseconds timeout);

  // The application's thread: every waiting change, in the order they came. Each must then be
  // answered.
  std::vector<std::shared_ptr<PendingChange>> Take();
  void Answer(const std::shared_ptr<PendingChange>& pending, Response answer);

  // Refuses every later change and answers those waiting with 503.
  void Close();

 private:
  std::mutex mutex_;
  std::condition_variable answered_;
  std::deque<std::shared_ptr<PendingChange>> waiting_;
  std::size_t capacity_;
  bool closed_ = false;
};

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_QUEUE_H
