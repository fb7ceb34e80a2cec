// Live updates: the list first, then the changes that anything made, within a few Polls.
#include <atomic>
#include <mutex>
#include <thread>

#include "RemoteTest.h"

namespace {

// A page listening on its own thread; it keeps what the stream sent until it is told to leave.
class Listener {
 public:
  Listener(int port, const std::string& token) {
    thread_ = std::thread([this, port, token] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(10);
      httplib::Result result =
          client.Get("/api/events?token=" + token, [this](const char* data, size_t size) {
            std::lock_guard<std::mutex> lock(mutex_);
            text_.append(data, size);
            return !leave_;
          });
      status_ = result ? result->status : -1;
    });
  }
  ~Listener() {
    leave_ = true;
    thread_.join();
  }
  std::string Text() {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }
  int status_ = 0;

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::string text_;
  std::atomic<bool> leave_{false};
};

class RemoteEventsTest : public RemoteTest {
 protected:
  // Polls, a millisecond apart, until the stream holds `text` or two seconds went by.
  bool PollUntil(Listener& listener, const std::string& text) {
    for (int i = 0; i < 2000; ++i) {
      if (listener.Text().find(text) != std::string::npos) return true;
      Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

TEST_F(RemoteEventsTest, AValueChangedByCodeIsSentAsAChange) {
  Listener listener(remote_.Port(), token_);
  ASSERT_TRUE(PollUntil(listener, "event: list\ndata: {\"frame\""));
  ASSERT_NE(std::string::npos, listener.Text().find("\"name\":\"Remote.Count\""));
  count_.SetValue(12, false);
  ASSERT_TRUE(PollUntil(listener, "event: changes\n"));
  const std::string text = listener.Text();
  const std::string changes = text.substr(text.find("event: changes\ndata: ") + 21);
  const nlohmann::json data = nlohmann::json::parse(changes.substr(0, changes.find('\n')));
  ASSERT_EQ(1u, data["variables"].size());
  EXPECT_EQ("Remote.Count", data["variables"][0]["name"]);
  EXPECT_EQ(12, data["variables"][0]["value"]);
}

TEST_F(RemoteEventsTest, AStatusLineThatChangesAndTheFrameAboutOnceASecondAreSent) {
  Listener listener(remote_.Port(), token_);
  ASSERT_TRUE(PollUntil(listener, "event: list\n"));
  count_ = 8;  // saved: the line now says where
  ASSERT_TRUE(PollUntil(listener, "event: status\ndata: {\"line\":\"Saved to"));
  EXPECT_TRUE(PollUntil(listener, "event: frame\ndata: {\"frame\":"));
}

TEST_F(RemoteEventsTest, ANewVariableOrHintSendsTheListAgain) {
  Listener listener(remote_.Port(), token_);
  ASSERT_TRUE(PollUntil(listener, "event: list\n"));
  VEKUtDebugVariableInt later("Remote.Later", "Declared later", 1, "remote.cpp", 9);
  ASSERT_TRUE(PollUntil(listener, "\"name\":\"Remote.Later\""));
  QuorlanSetHint("Remote.Later", QuorlanHint::Range(0, 4));
  EXPECT_TRUE(PollUntil(listener, "\"range\":[0.0,4.0]"));
}

TEST_F(RemoteEventsTest, PagesBeyondTheLimitAre503) {
  QuorlanRemoteOptions options;
  options.maxLiveClients = 1;
  StartRemote(options);
  Listener first(remote_.Port(), token_);
  ASSERT_TRUE(PollUntil(first, "event: list\n"));
  // Only the answer's status is read: a stream that was let in would never end by itself.
  int status = 0;
  Call([&](httplib::Client& client) {
    return client.Get(
        "/api/events", Token(),
        [&](const httplib::Response& response) {
          status = response.status;
          return response.status != 200;
        },
        [](const char*, size_t) { return true; });
  });
  EXPECT_EQ(503, status);
}

}  // namespace
