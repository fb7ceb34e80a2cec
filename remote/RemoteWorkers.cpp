/*
 * Runs queued jobs on a fixed set of threads; enqueue and Work hand them over through one deque,
 * under one mutex and one condition variable.
 */
#include "RemoteWorkers.h"

#include <chrono>
#include <utility>

namespace QuorlanRemoteInternal {

Workers::Workers(int threads, std::size_t maxWaiting, std::shared_ptr<std::atomic<bool>> stopping)
    : maxWaiting_(maxWaiting), stopping_(std::move(stopping)) {
  // Started in the body, once every member that Work reads is initialised.
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

Workers::~Workers() { shutdown(); }

void Workers::enqueue(std::function<void()> job) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The stop flag is set from outside this queue's lock, so the wait looks at it now and then.
  while (waiting_.size() >= maxWaiting_ && !*stopping_) {
    changed_.wait_for(lock, std::chrono::milliseconds(20));
  }
  if (waiting_.size() >= maxWaiting_) {
    lock.unlock();
    // Still full while stopping: the job runs on the caller's thread, unlocked so that the workers
    // can go on.
    job();
    return;
  }
  waiting_.push_back(std::move(job));
  changed_.notify_all();
}

void Workers::shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shutdown_) return;
    shutdown_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void Workers::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return shutdown_ || !waiting_.empty(); });
      // Reached only on shutdown, and only once the line is empty: jobs already queued still run.
      if (waiting_.empty()) return;
      job = std::move(waiting_.front());
      waiting_.pop_front();
    }
    // A place is free now; all are woken because enqueue waits on the same condition as the
    // workers.
    changed_.notify_all();
    job();
  }
}

}  // namespace QuorlanRemoteInternal
