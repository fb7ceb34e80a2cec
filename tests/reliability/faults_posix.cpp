// Saves and loads that the system refuses or that meet something odd at the file's path. Each
// case runs the probe in a child process: it must exit normally, keep in memory what was set,
// and, once the fault is gone, write a complete file with every value at the next save.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "reliability/ProbeProcess_posix.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

namespace {

namespace fs = std::filesystem;

// A Unix-domain socket bound at `path`, as a server leaves one behind.
bool BindSocket(const fs::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  const bool bound =
      fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) close(fd);
  return bound;
}
using Values = std::map<std::string, std::string>;

// A text short enough for a failure message.
std::string Shown(const std::string& text) {
  if (text.size() <= 60) return "\"" + text + "\"";
  return "\"" + text.substr(0, 40) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

std::vector<std::string> Entries(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Two saved changes that meet the fault, a print, then a wait for a line before a third saved
// change (J from -1 to 0) once the test has taken the fault away.
const std::vector<std::string> kChangeThenWait = {"int:I:1", "string:S:s", "int:J:-1", "set:I:2",
                                                  "set:S:t", "print",      "turns:J:1"};
const char kPrinted[] = "I=2|changed\nJ=-1|default\nS=t|changed\n";
const Values kSavedAtLast = {{"I", "2"}, {"J", "0"}, {"S", "t"}};

class FaultTest : public SettingsDirectory {
 protected:
  // What the print step gave: one line per variable.
  static std::string ReadPrinted(ProbeProcess& probe, int lines = 3) {
    std::string printed;
    for (int i = 0; i < lines; ++i) printed += probe.ReadLine() + "\n";
    return printed;
  }

  // Lets the waiting probe make its last saved change and end; that save must write `values`,
  // and nothing else, to `file`.
  static void ExpectNextSaveComplete(ProbeProcess& probe, const fs::path& file,
                                     const Values& values = kSavedAtLast) {
    probe.WriteLine();
    EXPECT_EQ("saved 0", probe.ReadLine());
    const ProbeResult result = probe.Finish();
    EXPECT_EQ(0, result.exitCode) << result.output;
    EXPECT_FALSE(result.timedOut);
    ExpectFileHolds(file, values);
  }

  static void ExpectFileHolds(const fs::path& file, const Values& values) {
    const StoredFile stored = ReadStoredFile(file);
    ASSERT_TRUE(stored.wellFormed) << file;
    std::vector<std::string> names;
    for (const auto& [name, value] : values) {
      names.push_back(name);
      const std::string held = stored.Get(name, "Value");
      EXPECT_TRUE(value == held) << name << " holds " << Shown(held) << " instead of "
                                 << Shown(value);
    }
    EXPECT_EQ(names, stored.Names());
  }
};

TEST_F(FaultTest, SettingsDirectoryThatDoesNotExist) {
  const fs::path absent = dir_ / "absent";
  ScopedEnvironment setting("NOXUserSettingPath", absent.c_str());
  ProbeProcess probe(kChangeThenWait);
  EXPECT_EQ(kPrinted, ReadPrinted(probe));
  EXPECT_TRUE(fs::is_empty(dir_)) << "a save made a directory";
  ASSERT_TRUE(fs::create_directory(absent));
  ExpectNextSaveComplete(probe, absent / "VEKUtDebugVariables.xml");
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries(absent));
}

TEST_F(FaultTest, SettingsDirectoryWithoutWritePermission) {
  Write(StoredDocument(StoredElement("I", "5")));
  const std::string earlier = Read();
  // Root may write anywhere, so the probe runs as nobody; the file stays readable to it.
  ASSERT_EQ(0, chmod(dir_.c_str(), 0555));
  ProbeOptions options;
  options.unprivileged = true;
  ProbeProcess probe(kChangeThenWait, options);
  EXPECT_EQ(kPrinted, ReadPrinted(probe));
  EXPECT_EQ(earlier, Read());
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries(dir_));
  ASSERT_EQ(0, chmod(dir_.c_str(), 0777));
  ExpectNextSaveComplete(probe, File());
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries(dir_));
  chmod(dir_.c_str(), 0755);
}

TEST_F(FaultTest, FileNameTakenByADirectory) {
  ASSERT_TRUE(fs::create_directory(File()));
  std::ofstream(File() / "inside") << "kept";
  ProbeProcess probe(kChangeThenWait);
  EXPECT_EQ(kPrinted, ReadPrinted(probe));
  EXPECT_EQ(std::vector<std::string>{"inside"}, Entries(File()));
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries(dir_));
  fs::remove_all(File());
  ExpectNextSaveComplete(probe, File());
}

// A FIFO or a socket at the path (or a link to one) is left as it is: neither the load nor a
// save waits on it, and a save writes nothing until a regular file or nothing is there.
TEST_F(FaultTest, SavesReplaceNothingButARegularFile) {
  const struct {
    const char* name;
    bool socket;
    bool throughLink;
  } cases[] = {{"fifo", false, false}, {"socket", true, false}, {"link to a fifo", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path node = c.throughLink ? dir_ / "node" : File();
    if (c.socket) {
      ASSERT_TRUE(BindSocket(node));
    } else {
      ASSERT_EQ(0, mkfifo(node.c_str(), 0644));
    }
    if (c.throughLink) fs::create_symlink("node", File());
    ProbeOptions options;
    options.timeoutSeconds = 20;  // a read that waits for a writer would wait for ever
    ProbeProcess probe(kChangeThenWait, options);
    EXPECT_EQ(kPrinted, ReadPrinted(probe));
    const fs::file_status status = fs::symlink_status(node);
    EXPECT_TRUE(c.socket ? fs::is_socket(status) : fs::is_fifo(status));
    std::vector<std::string> entries = {"VEKUtDebugVariables.xml"};
    if (c.throughLink) entries.push_back("node");
    EXPECT_EQ(entries, Entries(dir_));
    fs::remove(node);
    ExpectNextSaveComplete(probe, File());
  }
}

TEST_F(FaultTest, SavesWriteThroughASymbolicLink) {
  const struct {
    const char* name;
    std::string target;  // what the link's target holds at first; "" for no target at all
    const char* printed;
    bool unreadable;
  } cases[] = {
      {"to a stored file", StoredDocument(StoredElement("I", "5")), "I=5|changed\n", false},
      {"to an unreadable file", "<VEKUtDebugVariables><VEKUtDebug", "I=1|default\n", true},
      {"dangling", "", "I=1|default\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "real");
    if (!c.target.empty()) std::ofstream(dir_ / "real" / "stored.xml") << c.target;
    fs::create_symlink("real/stored.xml", File());
    const ProbeResult result = RunProbe({"int:I:1", "print", "set:I:6"});
    EXPECT_EQ(0, result.exitCode);
    EXPECT_EQ(c.printed, result.output);
    ASSERT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(fs::path("real/stored.xml"), fs::read_symlink(File()));
    ExpectFileHolds(dir_ / "real" / "stored.xml", {{"I", "6"}});
    EXPECT_EQ(std::vector<std::string>{"stored.xml"}, Entries(dir_ / "real"));
    std::vector<std::string> expected = {"VEKUtDebugVariables.xml", "real"};
    // An unreadable file is kept beside the path before the first save replaces it.
    if (c.unreadable) {
      expected.insert(expected.begin() + 1, "VEKUtDebugVariables.xml.bad");
      EXPECT_EQ(c.target, Read("VEKUtDebugVariables.xml.bad"));
    }
    EXPECT_EQ(expected, Entries(dir_));
  }
}

TEST_F(FaultTest, FullDiskLeavesTheEarlierFileWhole) {
  ProbeOptions options;
  options.fileSizeLimit = 4096;
  const std::string big(100000, 'x');
  ProbeProcess probe({"int:I:1", "string:S:s", "int:J:-1", "set:S:small", "set:S:" + big, "set:I:2",
                      "print", "turns:J:1"},
                     options);
  const std::string printed = ReadPrinted(probe);
  EXPECT_TRUE("I=2|changed\nJ=-1|default\nS=" + big + "|changed\n" == printed) << Shown(printed);
  ExpectFileHolds(File(), {{"I", "1"}, {"J", "-1"}, {"S", "small"}});
  EXPECT_EQ(std::vector<std::string>{"VEKUtDebugVariables.xml"}, Entries(dir_));
  struct rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(0, prlimit(probe.GetPid(), RLIMIT_FSIZE, &unlimited, nullptr));
  ExpectNextSaveComplete(probe, File(), {{"I", "2"}, {"J", "0"}, {"S", big}});
}

TEST_F(FaultTest, NoSettingsDirectoryMeansNoFileAnywhere) {
  const fs::path work = dir_ / "work";
  fs::create_directory(work);
  for (const char* setting : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(setting == nullptr ? "unset" : "empty");
    ScopedEnvironment unset("NOXUserSettingPath", setting);
    ProbeOptions options;
    options.workingDirectory = work.string();
    const ProbeResult result = RunProbe({"int:I:1", "set:I:2", "print"}, options);
    EXPECT_EQ(0, result.exitCode);
    EXPECT_EQ("I=2|changed\n", result.output);
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_EQ(std::vector<std::string>{"work"}, Entries(dir_));
    // An empty directory joined with the separator would name a file at the root.
    for (const std::string& name : Entries("/")) {
      EXPECT_EQ(std::string::npos, name.find("VEKUtDebugVariables")) << name;
    }
  }
}

}  // namespace
