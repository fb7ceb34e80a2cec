// The stored-value file on Windows: the path the library builds, settings directories that the
// ANSI code page cannot name, and replacing a file that exists. Each save and load runs in a
// fresh probe process, as the application would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NOXUnicodeString.h"
#include "VEKMpeByteFile.h"
#include "store/VEKUtStoredValues.h"
#include "support/ProbeStatus.h"
#include "support/ProbeTest.h"
#include "support/StoredFile.h"

namespace {

class WindowsStoreTest : public ProbeTest {
 protected:
  // Every name in `directory`, sorted.
  static std::vector<std::string> Entries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      names.push_back(entry.path().filename().u8string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WindowsStoreTest, PathUsesABackslashAndTheFileLandsInTheSettingsDirectory) {
  const std::string directory = dir_.u8string();
  ASSERT_EQ(std::string::npos, directory.find('/')) << directory;
  EXPECT_EQ(directory + "\\VEKUtDebugVariables.xml", GetStoreFilePath().ConvertToChar());

  Probe({"int:A:1", "set:A:5"});
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries(dir_));
  EXPECT_EQ("5", ReadStoredFile(File()).Get("A", "Value"));
}

TEST_F(WindowsStoreTest, SettingsDirectoryOutsideTheAnsiCodePage) {
  // "é€" exist in the Western code pages, the two ideographs in none of them.
  const std::filesystem::path settings =
      dir_ / std::filesystem::u8path("Einstellungen-\xC3\xA9\xE2\x82\xAC-\xE8\xA8\xAD\xE5\xAE\x9A");
  std::filesystem::create_directories(settings);
  ScopedEnvironment setting("NOXUserSettingPath", settings.u8string().c_str());
  const std::string text = "Wert \xE8\xA8\xAD\xE5\xAE\x9A \xE2\x82\xAC";

  Probe({"int:A:1", "string:S:x", "set:A:7", "set:S:" + text});
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries(settings));
  EXPECT_EQ(text, ReadStoredFile(settings / "VEKUtDebugVariables.xml").Get("S", "Value"));
  EXPECT_EQ("A=7|changed\nS=" + text + "|changed\n", Probe({"int:A:1", "string:S:x", "print"}));
}

TEST_F(WindowsStoreTest, SaveReplacesAnExistingFileAndLeavesNoTemporary) {
  Probe({"int:A:1", "set:A:5"});
  ASSERT_TRUE(Exists());
  // What a writer killed between creating its temporary and the rename leaves behind, an hour
  // ago; a recent one may still belong to a live writer and stays.
  std::ofstream(File("VEKUtDebugVariables.xml.tmpAbC123")) << "<VEKUtDebugVariables";
  std::filesystem::last_write_time(
      File("VEKUtDebugVariables.xml.tmpAbC123"),
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  std::ofstream(File("VEKUtDebugVariables.xml.tmpXyZ789")) << "<VEKUtDebugVariables";

  Probe({"int:A:1", "string:S:x", "set:A:6", "set:S:second"});
  StoredFile file = ReadStoredFile(File());
  ASSERT_TRUE(file.wellFormed);
  EXPECT_EQ((std::vector<std::string>{"A", "S"}), file.Names());
  EXPECT_EQ("6", file.Get("A", "Value"));
  EXPECT_EQ("second", file.Get("S", "Value"));
  EXPECT_EQ(
      (std::vector<std::string>{"VEKUtDebugVariables.xml", "VEKUtDebugVariables.xml.tmpXyZ789"}),
      Entries(dir_));
}

// A directory at the path will never give way: refused at once, not retried as a file that
// another program holds for a moment.
TEST_F(WindowsStoreTest, ADirectoryAtThePathIsRefusedWithoutRetries) {
  ASSERT_TRUE(std::filesystem::create_directory(File()));
  std::ofstream(File("aside.xml")) << "<VEKUtDebugVariables/>";
  const NOXUnicodeString path(File().u8string().c_str());
  const NOXUnicodeString aside(File("aside.xml").u8string().c_str());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(VEKMpeByteFile::Result::kNotRegularFile,
            VEKMpeByteFile::ReplaceWithBytes(path, "<r/>"));
  EXPECT_NE(VEKMpeByteFile::Result::kOk, VEKMpeByteFile::MoveReplacing(aside, path));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(500));
  Probe({"int:A:1", "set:A:5"});
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  EXPECT_EQ((std::vector<std::string>{"VEKUtDebugVariables.xml", "aside.xml"}), Entries(dir_));
}

// The status names the reason of a failed save with the system's own text, as on POSIX.
TEST_F(WindowsStoreTest, StatusSaysWhyASaveWroteNothing) {
  const std::filesystem::path absent = dir_ / "absent";
  const struct {
    const char* name;
    std::vector<std::string> steps;
    QuorlanSaveResult save;
    int systemError;  // the GetLastError code whose text saveError holds, or 0 for none
  } cases[] = {
      {"written", {}, QuorlanSaveResult::kWritten, 0},
      {"missing directory",
       {"env:NOXUserSettingPath:" + absent.u8string()},
       QuorlanSaveResult::kMissingDirectory,
       3},  // ERROR_PATH_NOT_FOUND
      {"no setting path", {"unsetenv:NOXUserSettingPath"}, QuorlanSaveResult::kNoSettingPath, 0},
      {"stage off", {"env:NOXDevelopmentStage:0"}, QuorlanSaveResult::kNotDevelopmentStage, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(File());  // else the set finds its value stored and saves nothing
    std::vector<std::string> steps = c.steps;
    steps.insert(steps.end(), {"int:A:1", "set:A:5", "status"});
    const std::vector<ProbeStatus> lines = ParseProbeStatus(Probe(steps));
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(FormatStatusField(c.save), lines[0].at("save"));
    EXPECT_EQ(VEKMpeByteFile::DescribeSystemError(c.systemError), lines[0].at("saveError"));
    EXPECT_FALSE(std::filesystem::exists(absent));
  }
  std::filesystem::remove(File());
  ASSERT_TRUE(std::filesystem::create_directory(File()));
  const std::vector<ProbeStatus> lines = ParseProbeStatus(Probe({"int:A:1", "set:A:5", "status"}));
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(FormatStatusField(QuorlanStartupRead::kNotRegularFile), lines[0].at("read"));
  EXPECT_EQ(FormatStatusField(QuorlanSaveResult::kNotRegularFile), lines[0].at("save"));
  EXPECT_EQ(File().u8string(), lines[0].at("file"));
}

}  // namespace
