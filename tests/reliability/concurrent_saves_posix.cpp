// Two processes that save the same stored-value file, in turns and at the same time. Each save
// writes the whole file from its own process's variables, so the file holds one process's save
// or the other's, always complete, and every other process can load it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "NOXUnicodeString.h"
#include "VEKMpeByteFile.h"
#include "reliability/ProbeProcess_posix.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPadding = 40;

// One saving process's variables: its own padding texts and the counter both declare.
struct Saver {
  std::vector<std::string> steps;
  std::vector<std::string> names;  // in the file's order
  std::string padding;

  Saver(const std::string& prefix, const std::string& last) : padding(prefix + "-value") {
    for (int i = 0; i < kPadding; ++i) {
      const std::string name = prefix + ".Pad." + std::to_string(100 + i);
      steps.push_back("string:" + name + ":" + padding);
      names.push_back(name);
    }
    steps.push_back("int:Counter:-1");
    // The print tells when the start-up read is over.
    steps.push_back("print");
    steps.push_back(last);
    names.push_back("Counter");
    std::sort(names.begin(), names.end());
  }

  // Whether `file` is exactly a save of this process; its counter goes to `counter`.
  bool Wrote(const StoredFile& file, int* counter) const {
    if (!file.wellFormed || file.Names() != names) return false;
    for (const std::string& name : names) {
      if (name != "Counter" && file.Get(name, "Value") != padding) return false;
    }
    const std::string value = file.Get("Counter", "Value");
    char* end = nullptr;
    *counter = static_cast<int>(std::strtol(value.c_str(), &end, 10));
    return !value.empty() && *end == '\0' && file.Get("Counter", "IsDefault") == "false";
  }
};

class ConcurrentSaveTest : public SettingsDirectory {
 protected:
  // The counter that a new process loads from the file.
  static std::string LoadedCounter() { return RunProbe({"int:Counter:-1", "print"}).output; }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(ConcurrentSaveTest, InTurnsEachSaveReplacesTheOtherWhole) {
  constexpr int kRounds = 150;
  const Saver first("First", "turns:Counter:" + std::to_string(kRounds));
  const Saver second("Second", "turns:Counter:" + std::to_string(kRounds));
  ProbeProcess one(first.steps);
  ProbeProcess two(second.steps);
  // Both have read the file before either saves: a process that started after the other's
  // first save would adopt its counter, and the same value again is no change to save.
  for (ProbeProcess* process : {&one, &two}) {
    std::string printed;
    for (int line = 0; line <= kPadding; ++line) printed += process->ReadLine() + "\n";
    ASSERT_NE(std::string::npos, printed.find("Counter=-1|default\n")) << printed;
  }
  for (int round = 0; round < kRounds; ++round) {
    for (auto [saver, process] : {std::make_pair(&first, &one), std::make_pair(&second, &two)}) {
      process->WriteLine();
      ASSERT_EQ("saved " + std::to_string(round), process->ReadLine()) << saver->padding;
      int counter = -1;
      ASSERT_TRUE(saver->Wrote(ReadStoredFile(File()), &counter))
          << saver->padding << ", round " << round;
      ASSERT_EQ(round, counter);
    }
    if (round % 25 == 0) {
      EXPECT_EQ("Counter=" + std::to_string(round) + "|changed\n", LoadedCounter());
    }
  }
  EXPECT_EQ(0, one.Finish().exitCode);
  EXPECT_EQ(0, two.Finish().exitCode);
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries());
}

TEST_F(ConcurrentSaveTest, AtTheSameTimeTheFileIsAlwaysOneCompleteSave) {
  constexpr int kSaves = 400;
  const Saver first("First", "loop:Counter:" + std::to_string(kSaves));
  const Saver second("Second", "loop:Counter:" + std::to_string(kSaves));
  std::atomic<bool> done{false};
  std::vector<std::string> failures;
  int reads = 0;
  // Reads while both write, as another process would.
  std::thread reader([&] {
    while (!done) {
      if (!Exists()) continue;
      const StoredFile file = ReadStoredFile(File());
      int counter = -1;
      if (!first.Wrote(file, &counter) && !second.Wrote(file, &counter)) {
        failures.push_back("read " + std::to_string(reads) + ": not one complete save");
      } else if (counter < 0 || counter >= kSaves) {
        failures.push_back("read " + std::to_string(reads) + ": counter " +
                           std::to_string(counter));
      }
      ++reads;
    }
  });
  ProbeProcess one(first.steps);
  ProbeProcess two(second.steps);
  const int exitOne = one.Finish().exitCode;
  const int exitTwo = two.Finish().exitCode;
  done = true;
  reader.join();
  EXPECT_EQ(0, exitOne);
  EXPECT_EQ(0, exitTwo);
  EXPECT_EQ(std::vector<std::string>{}, failures) << reads << " reads";
  EXPECT_GT(reads, 0);
  EXPECT_EQ("Counter=" + std::to_string(kSaves - 1) + "|changed\n", LoadedCounter());
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries());
}

// Below the library, two processes replace the file as fast as they can. Neither may take the
// other's temporary file, still being written, for one that a killed writer left behind.
TEST_F(ConcurrentSaveTest, CompetingWritersKeepEachOthersTemporaries) {
  constexpr int kWrites = 3000;
  const NOXUnicodeString target(File().c_str());
  pid_t writers[2];
  for (pid_t& writer : writers) {
    writer = fork();
    if (writer == 0) {
      int failed = 0;
      for (int i = 0; i < kWrites; ++i) {
        if (VEKMpeByteFile::ReplaceWithBytes(target, "<r/>") != VEKMpeByteFile::Result::kOk) {
          ++failed;
        }
      }
      _exit(std::min(failed, 100));
    }
  }
  for (const pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(writer, waitpid(writer, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    const int failed = WEXITSTATUS(status);
    EXPECT_EQ(0, failed) << "writes that failed, of " << kWrites;
  }
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries());
}

}  // namespace
