// quorlan-demo --serve in a real process: it prints the web panel's URL, answers the list with
// the URL's token and refuses it without, shows the seconds that its code counts, and ends with
// status 0 at the end of its input or at Ctrl-C, its port closed.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/SettingsDirectory.h"
#include "tools/live/ServedProcess.h"

namespace {

using nlohmann::json;

class DemoServeTest : public SettingsDirectory {
 protected:
  // Starts the demonstration and reads its port and token from the line it prints.
  void Serve() {
    demo_ = std::make_unique<ServedProcess>(
        std::vector<std::string>{QUORLAN_DEMO_PATH, "--serve", "0"});
    const std::string line = demo_->ReadLine(10);
    const std::string prefix = "Web panel: http://127.0.0.1:";
    ASSERT_EQ(0u, line.rfind(prefix, 0)) << line;
    port_ = std::stoi(line.substr(prefix.size()));
    token_ = line.substr(line.find("?token=") + 7);
    ASSERT_EQ(64u, token_.size()) << line;
  }

  // The list as the demonstration answers it; null when no answer came.
  json List(bool withToken, int* status = nullptr) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(3);
    client.set_read_timeout(5);
    httplib::Headers headers;
    if (withToken) headers.emplace("X-Quorlan-Token", token_);
    const httplib::Result answer = client.Get("/api/variables", headers);
    if (status != nullptr) *status = answer ? answer->status : 0;
    return answer ? json::parse(answer->body, nullptr, false) : json();
  }

  // The value of `name` in the list, or -1.
  int IntValue(const std::string& name) const {
    const json list = List(true);
    if (!list.is_object() || !list.contains("variables")) return -1;
    for (const json& entry : list["variables"]) {
      if (entry.value("name", "") == name && entry["value"].is_number_integer()) {
        return entry["value"].get<int>();
      }
    }
    return -1;
  }

  std::unique_ptr<ServedProcess> demo_;
  int port_ = 0;
  std::string token_;
};

TEST_F(DemoServeTest, ServesTheListWithItsTokenUntilTheInputEnds) {
  ASSERT_NO_FATAL_FAILURE(Serve());
  int status = 0;
  const json list = List(true, &status);
  ASSERT_EQ(200, status);
  std::vector<std::string> names;
  for (const json& entry : list["variables"]) names.push_back(entry.value("name", ""));
  for (const char* name : {"Demo.Solver.MaxIterations", "Demo.Serve.Seconds"}) {
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << name;
  }
  List(false, &status);
  EXPECT_EQ(401, status);

  // The code counts the seconds: the page sees the value change without any request to change it.
  const int first = IntValue("Demo.Serve.Seconds");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (IntValue("Demo.Serve.Seconds") <= first && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_GT(IntValue("Demo.Serve.Seconds"), first);

  EXPECT_EQ(0, demo_->Stop(10));
  List(true, &status);
  EXPECT_EQ(0, status);  // nothing answers on its port any more
}

TEST_F(DemoServeTest, CtrlCStopsTheServerAndEndsWithSuccess) {
  ASSERT_NO_FATAL_FAILURE(Serve());
  ASSERT_TRUE(demo_->Interrupt());
  std::string line;
  for (int i = 0; i < 3 && line != "Stopped serving."; ++i) line = demo_->ReadLine(10);
  // Seen before the input closes, which would stop it too.
  EXPECT_EQ("Stopped serving.", line);
  EXPECT_EQ(0, demo_->Stop(10));
}

}  // namespace
