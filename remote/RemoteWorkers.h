// The threads that serve connections: a fixed number, and a bounded line of connections that
// wait for one. When the line is full the listening thread waits too, so that a flood of
// connections stays in the system's backlog instead of growing memory or threads here.
#ifndef QUORLAN_REMOTE_WORKERS_H
#define QUORLAN_REMOTE_WORKERS_H

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace QuorlanRemoteInternal {

class Workers : public httplib::TaskQueue {
 public:
  // `stopping` is set by the server once it stopped listening: a connection still waiting for a
  // place then runs at once, which closes it, since the server no longer answers.
  Workers(int threads, std::size_t maxWaiting, std::shared_ptr<std::atomic<bool>> stopping);
  ~Workers() override;

  void enqueue(std::function<void()> job) override;
  void shutdown() override;

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> waiting_;
  std::vector<std::thread> threads_;
  std::size_t maxWaiting_;
  std::shared_ptr<std::atomic<bool>> stopping_;
  bool shutdown_ = false;
};

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_WORKERS_H
