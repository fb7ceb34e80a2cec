/*
 * Hands each change from a request's thread to the application's thread and its answer back, with
 * both sides sharing one PendingChange. mutex_ guards the list, closed_ and the answer, so whether
 * a change is still in waiting_ tells whether it can be withdrawn. Whatever Take returns must go
 * through Answer, because its submitter then waits without a time limit.
 */
#include "RemoteQueue.h"

#include <algorithm>
#include <string>
#include <utility>

namespace QuorlanRemoteInternal {
namespace {

Response Stopped() { return ErrorResponse(503, "The web panel is stopping: nothing was changed"); }

}  // namespace

Response ChangeQueue::Submit(Change change, std::chrono::milliseconds timeout) {
  auto pending = std::make_shared<PendingChange>();
  pending->change = std::move(change);
  std::unique_lock<std::mutex> lock(mutex_);
  if (closed_) return Stopped();
  if (waiting_.size() >= capacity_) {
    return ErrorResponse(503, "Too many changes are waiting for the application: " +
                                  std::to_string(capacity_) + " already, nothing was changed");
  }
  waiting_.push_back(pending);
  const bool done = answered_.wait_for(lock, timeout, [&] { return pending->answered || closed_; });
  // An answer that is already there wins over a Close that came meanwhile.
  if (done && pending->answered) return std::move(pending->answer);
  auto place = std::find(waiting_.begin(), waiting_.end(), pending);
  // Erased under the lock that Take needs too, so no later Poll can apply it.
  if (place != waiting_.end()) {
    waiting_.erase(place);
    if (closed_) return Stopped();
    return ErrorResponse(503, "The application did not take the change within " +
                                  std::to_string(timeout.count()) +
                                  " ms: it may be paused or not calling Poll");
  }
  // Poll has taken it and is applying it now: its answer comes soon, and is the truth.
  answered_.wait(lock, [&] { return pending->answered; });
  return std::move(pending->answer);
}

std::vector<std::shared_ptr<PendingChange>> ChangeQueue::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::shared_ptr<PendingChange>> taken(waiting_.begin(), waiting_.end());
  waiting_.clear();
  return taken;
}

void ChangeQueue::Answer(const std::shared_ptr<PendingChange>& pending, Response answer) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending->answer = std::move(answer);
    pending->answered = true;
  }
  // All submitters wait on one condition variable: notify_one could wake one whose own change is
  // still unanswered.
  answered_.notify_all();
}

void ChangeQueue::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  answered_.notify_all();
}

}  // namespace QuorlanRemoteInternal
