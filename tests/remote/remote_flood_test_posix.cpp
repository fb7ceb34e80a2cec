// A flood: many connections opened and held, and a bounded burst of requests from several
// threads. The application's frames go on, its values stay, and a normal request is answered
// afterwards.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "RemoteTest.h"

namespace {

// A connection to the server that sends nothing. It does not wait for the handshake: beyond
// what the server has taken, the system's backlog holds the rest back, and a connect that waited
// for each would take the test's whole time.
int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) return -1;
  ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    ::close(socket);
    return -1;
  }
  return socket;
}

TEST_F(RemoteTest, AFloodLeavesTheFramesAndValuesAndTheServerAnswersAfterwards) {
  const int port = remote_.Port();
  std::atomic<bool> flooding{true};
  std::atomic<int> sent{0};
  std::vector<int> held;
  std::vector<std::thread> threads;
  for (int i = 0; i < 200; ++i) held.push_back(Connect(port));
  const int opened = static_cast<int>(
      std::count_if(held.begin(), held.end(), [](int socket) { return socket >= 0; }));
  EXPECT_EQ(200, opened);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      httplib::Client client("127.0.0.1", port);
      client.set_connection_timeout(1);
      client.set_read_timeout(2);
      for (int i = 0; i < 2000 && flooding; ++i) {
        // Refused, by its type or the rate, or not answered while the held connections wait.
        client.Post("/api/set", Token(), R"({"name": "Remote.Count", "value": 9})", "text/plain");
        ++sent;
      }
    });
  }
  const auto start = std::chrono::steady_clock::now();
  const int framesBefore = frames_;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const int framesDuring = frames_ - framesBefore;
  flooding = false;
  for (std::thread& thread : threads) thread.join();
  for (int socket : held) {
    if (socket >= 0) ::close(socket);
  }
  EXPECT_GT(framesDuring, 200) << "a frame that waited for the server would be rare";
  EXPECT_GT(sent.load(), 0);
  EXPECT_EQ(5, count_.GetValue());
  // The rate's second passes, the held connections close: a normal request is answered.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const httplib::Result after = Post("/api/set", R"({"name": "Remote.Count", "value": 8})");
  EXPECT_EQ(200, Status(after)) << (after ? after->body : httplib::to_string(after.error()));
  EXPECT_EQ(8, count_.GetValue());
}

}  // namespace
