// A process that saves in a tight loop is killed at random moments. After every kill the
// stored-value file must hold one complete save, old or new: every element with all its
// attributes, the counter at a value that was really saved, and the library itself must load it.
// Temporary files of killed writers must not pile up.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

extern char** environ;

namespace {

constexpr int kSaves = 1000000;
const std::string kPadding(40, 'x');

class KillTest : public SettingsDirectory {
 protected:
  // Whether the element of `name` is exactly what a save of that padding variable writes.
  static bool IsPaddingSave(const StoredFile& file, const std::string& name) {
    return file.Get(name, "ToolTip") == name && file.Get(name, "Value") == kPadding &&
           file.Get(name, "IsDefault") == "true" && file.Get(name, "File") == "probe.cpp" &&
           file.Get(name, "Line") == "4";
  }

  // The counter that the file holds, or -1 unless it is one that a save wrote: a whole number
  // of the loop, at its default exactly when it is 0.
  static int SavedCounter(const StoredFile& file) {
    const std::string value = file.Get("Counter", "Value");
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
        value.size() > 7 || file.Get("Counter", "ToolTip") != "Counter" ||
        file.Get("Counter", "Line") != "2" ||
        file.Get("Counter", "IsDefault") != (value == "0" ? "true" : "false")) {
      return -1;
    }
    const int counter = std::stoi(value);
    return counter < kSaves ? counter : -1;
  }

  std::vector<std::string> Leftovers() const {
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      if (entry.path().filename() != "VEKUtDebugVariables.xml") {
        leftovers.push_back(entry.path().filename().string());
      }
    }
    return leftovers;
  }
};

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
  arguments.push_back("loop:Counter:" + std::to_string(kSaves));
  expected.insert(expected.begin(), "Counter");

  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay_us(2000, 40000);
  int kills = 0;
  int previous = -1;
  int checked = 0;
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
    for (size_t i = 1; i < expected.size(); ++i) {
      ASSERT_TRUE(IsPaddingSave(file, expected[i])) << "round " << round << ", " << expected[i];
    }
    const int counter = SavedCounter(file);
    ASSERT_LE(0, counter) << "round " << round << ": " << file.Get("Counter", "Value");
    // What the next start of the application sees.
    const ChildResult loaded = RunChild({QUORLAN_PROBE_PATH, "int:Counter:0", "print"});
    ASSERT_EQ(0, loaded.exitCode);
    ASSERT_EQ("Counter=" + std::to_string(counter) + (counter == 0 ? "|default\n" : "|changed\n"),
              loaded.output)
        << "round " << round;
    // A killed writer may leave its temporary; the next writer removes it.
    ASSERT_LE(Leftovers().size(), 1u) << "round " << round << ": temporary files pile up";
    previous = counter;
    ++checked;
  }
  std::printf("%d kills, %d files checked\n", kills, checked);
  EXPECT_GE(kills, 190);
  EXPECT_GE(previous, 0) << "no save ever completed";
}

}  // namespace
