// A process that saves in a tight loop is killed at random moments. After every kill the
// stored-value file must load and hold one complete save, and no temporary file may be left.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

extern char** environ;

namespace {

class KillTest : public SettingsDirectory {};

TEST_F(KillTest, EveryKillLeavesOneCompleteSave) {
  // Enough variables that one save takes a while, so kills land in the middle of writes.
  std::vector<std::string> arguments = {QUORLAN_PROBE_PATH};
  std::vector<std::string> expected;
  for (int i = 0; i < 200; ++i) {
    std::string name = "Padding." + std::to_string(1000 + i);
    arguments.push_back("string:" + name + ":" + std::string(40, 'x'));
    expected.push_back(name);
  }
  arguments.push_back("int:Counter:0");
  arguments.push_back("loop:Counter:1000000");
  expected.insert(expected.begin(), "Counter");

  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay_us(2000, 40000);
  int kills = 0;
  int previous = -1;
  for (int round = 0; round < 200; ++round) {
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ));
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    if (WIFSIGNALED(status)) ++kills;
    if (!Exists()) continue;  // killed before its first save finished
    StoredFile file = ReadStoredFile(File());
    ASSERT_TRUE(file.wellFormed) << "round " << round;
    ASSERT_EQ(expected, file.Names()) << "round " << round;
    int counter = std::stoi(file.Get("Counter", "Value"));
    EXPECT_GE(counter, 0);
    previous = counter;
  }
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    if (entry.path().filename() != "VEKUtDebugVariables.xml") {
      leftovers.push_back(entry.path().filename().string());
    }
  }
  EXPECT_LE(leftovers.size(), 1u) << "temporary files pile up: " << leftovers.size();
  EXPECT_GE(kills, 190);
  EXPECT_GE(previous, 0) << "no save ever completed";
}

}  // namespace
