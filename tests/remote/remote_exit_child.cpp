// A program whose web panel is stopped by its static destructor at exit while a page listens:
// it must exit, with no thread of the server left, within the test's bound.
#include <httplib.h>

#include <cstdio>
#include <thread>

#include "QuorlanRemote.h"
#include "VEKUtDebugVariableInt.h"

static VEKUtDebugVariableInt gValue("Exit.Value", "A value", 1, "exit.cpp", 1);
static QuorlanRemote gRemote;

int main() {
  if (!gRemote.Start("127.0.0.1", 0)) return 2;
  const std::string url = gRemote.Url();
  const std::string token = url.substr(url.find("token=") + 6);
  const int port = gRemote.Port();
  // A page that listens until the server ends its stream.
  std::thread page([port, token] {
    httplib::Client client("127.0.0.1", port);
    client.Get("/api/events?token=" + token, [](const char*, size_t) { return true; });
  });
  page.detach();
  for (int i = 0; i < 20; ++i) {
    gRemote.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf("serving\n");
  return 0;
}
