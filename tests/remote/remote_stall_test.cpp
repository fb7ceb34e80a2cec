// A Poll that does not come: changes answered 503 in time and never applied later, a full queue
// refused at once, and a stop that answers what waits and returns promptly.
#include <atomic>
#include <thread>
#include <vector>

#include "RemoteTest.h"

namespace {

using Clock = std::chrono::steady_clock;

// Time for sets sent from other threads to reach the server's queue; much longer under the
// emulator (valgrind), where a request takes that long to be read.
#ifdef QUORLAN_TESTS_UNDER_EMULATOR
constexpr std::chrono::milliseconds kQueueing(3000);
#else
constexpr std::chrono::milliseconds kQueueing(300);
#endif

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class RemoteStallTest : public RemoteTest {
 protected:
  void Start(int answerTimeoutMs, int maxQueuedChanges = 256) {
    QuorlanRemoteOptions options;
    options.answerTimeoutMs = answerTimeoutMs;
    options.maxQueuedChanges = maxQueuedChanges;
    StartRemote(options);
  }
  // A set of Remote.Count to `value` from its own thread, which no Poll here answers.
  std::future<httplib::Result> SetLater(int value) {
    const int port = remote_.Port();
    const std::string token = token_;
    return std::async(std::launch::async, [port, token, value] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(20);
      return client.Post("/api/set", {{"X-Quorlan-Token", token}},
                         R"({"name": "Remote.Count", "value": )" + std::to_string(value) + "}",
                         "application/json");
    });
  }
};

TEST_F(RemoteStallTest, AChangeThatPollDoesNotTakeIsAnswered503AndNeverApplied) {
  Start(300);
  const Clock::time_point start = Clock::now();
  const httplib::Result answer = Post("/api/set", R"({"name": "Remote.Count", "value": 9})",
                                      /*poll=*/false);
  const long long elapsed = MillisecondsSince(start);
  EXPECT_EQ(503, Status(answer));
  EXPECT_NE(std::string::npos, Json(answer)["error"].get<std::string>().find("300 ms"));
  EXPECT_GE(elapsed, 290);
  EXPECT_LT(elapsed, 1500);
  for (int i = 0; i < 5; ++i) Poll();
  EXPECT_EQ(5, count_.GetValue());
  EXPECT_EQ(0, writes_);
}

TEST_F(RemoteStallTest, AChangeBeyondTheQueuesRoomIsRefusedAtOnce) {
  const int timeoutMs = static_cast<int>(kQueueing.count()) * 10;
  Start(timeoutMs, 1);
  std::future<httplib::Result> first = SetLater(6);
  // The first waits in the queue: the second finds it full.
  std::this_thread::sleep_for(kQueueing);
  const Clock::time_point start = Clock::now();
  const httplib::Result second =
      Post("/api/set", R"({"name": "Remote.Count", "value": 7})", /*poll=*/false);
  EXPECT_EQ(503, Status(second));
  EXPECT_LT(MillisecondsSince(start), timeoutMs / 6);  // at once, not after the wait
  while (first.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) Poll();
  EXPECT_EQ(200, Status(first.get()));
  EXPECT_EQ(6, count_.GetValue());
}

TEST_F(RemoteStallTest, StopAnswersWaitingChangesAndEndsStreamsPromptly) {
  Start(20000);
  std::vector<std::future<httplib::Result>> sets;
  for (int i = 0; i < 4; ++i) sets.push_back(SetLater(10 + i));
  std::atomic<int> streamsEnded{0};
  std::vector<std::thread> streams;
  for (int i = 0; i < 2; ++i) {
    streams.emplace_back([this, &streamsEnded] {
      httplib::Client client("127.0.0.1", remote_.Port());
      client.set_read_timeout(20);
      client.Get("/api/events", Token(), [](const char*, size_t) { return true; });
      ++streamsEnded;
    });
  }
  std::this_thread::sleep_for(kQueueing);
  const Clock::time_point start = Clock::now();
  remote_.Stop();
  EXPECT_LT(MillisecondsSince(start), 3000);
  EXPECT_FALSE(remote_.IsRunning());
  EXPECT_EQ(0, remote_.Port());
  for (auto& set : sets) EXPECT_EQ(503, Status(set.get()));
  for (std::thread& stream : streams) stream.join();
  EXPECT_EQ(2, streamsEnded.load());
  EXPECT_LT(MillisecondsSince(start), 5000);
  remote_.Poll();  // does nothing when stopped
  EXPECT_EQ(5, count_.GetValue());
}

}  // namespace
