// The storage status as a fresh process sees it: for each way a save or the start-up read can
// end, the probe meets the cause and prints the status, which must name that cause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "reliability/ProbeProcess_posix.h"
#include "support/ProbeStatus.h"
#include "support/ScopedEnvironment.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

namespace {

namespace fs = std::filesystem;
using Fields = ProbeStatus;

// Each test passes a list of steps to a new probe process and gets back one map of fields for each
// "status" step, in step order. Lines are compared through FormatStatusField, so the tests hold
// enum values and not their printed form. The directory comes from the SettingsDirectory fixture,
// and the probe's environment points at it unless a step changes that.
class StorageStatusTest : public SettingsDirectory {
 protected:
  // The status lines of a probe run with these steps; fails unless the probe ends normally.
  std::vector<Fields> Run(const std::vector<std::string>& steps, const ProbeOptions& options = {}) {
    // A bad exit is recorded with EXPECT, so the lines parsed so far still go back to the caller.
    // Callers therefore assert the number of lines before they index into them.
    const ProbeResult result = RunProbe(steps, options);
    EXPECT_EQ(0, result.exitCode) << result.output;
    return ParseProbeStatus(result.output);
  }
};

// The temporary stream is closed at the end of the statement, so the text is in the file before a
// probe can start. Binary mode keeps the bytes as given.
void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// ftruncate sets the length without writing data, so a file of 1 << 30 bytes takes almost no disk
// space or time. The ASSERT macros need a function that returns void, and they leave only this
// helper, not the test that called it.
void MakeSparseFile(const fs::path& file, off_t size) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(0, ftruncate(fd, size));
  close(fd);
}

TEST_F(StorageStatusTest, WrittenSaveGivesTheFileAndTheTime) {
  // Both clock readings are whole seconds and enclose the entire probe run. The bounds below are
  // inclusive because the save can fall in the same second as either reading.
  const std::time_t before = std::time(nullptr);
  const std::vector<Fields> lines = Run({"int:I:1", "status", "set:I:2", "status"});
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(2u, lines.size());
  // Declaring the variable saves nothing: before the "set" step there is no outcome and the time
  // is 0.
  EXPECT_EQ(FormatStatusField(QuorlanSaveResult::kNone), lines[0].at("save"));
  EXPECT_EQ("0", lines[0].at("writtenAt"));
  const Fields& saved = lines[1];
  EXPECT_EQ(FormatStatusField(QuorlanStorageLocation::kFile), saved.at("location"));
  EXPECT_EQ(dir_.string(), saved.at("directory"));
  EXPECT_EQ(File().string(), saved.at("file"));
  EXPECT_EQ("0", saved.at("testing"));
  // The read ended before the save created the file, and the later save must not turn this into
  // another outcome.
  EXPECT_EQ(FormatStatusField(QuorlanStartupRead::kNoFile), saved.at("read"));
  EXPECT_EQ(FormatStatusField(QuorlanSaveResult::kWritten), saved.at("save"));
  EXPECT_EQ("", saved.at("saveError"));
  const long long writtenAt = std::stoll(saved.at("writtenAt"));
  EXPECT_GE(writtenAt, before);
  EXPECT_LE(writtenAt, after);
}

// Each cause of a save that writes nothing, met by the probe's one saved change.
TEST_F(StorageStatusTest, SaveThatWritesNothingSaysWhy) {
  // This path is never created, so a save into it meets ENOENT.
  const std::string absent = (dir_ / "absent").string();
  // One cause and the status it must give. A null `arrange` leaves the new directory empty, and
  // `environment` may be empty too. `location` and `save` are separate because a file can be the
  // right place and still not be writable: "missing directory" expects kFile together with
  // kMissingDirectory.
  const struct Case {
    const char* name;
    std::function<void(const fs::path&)> arrange;
    std::vector<std::string> environment;  // probe steps before the variable
    ProbeOptions options;
    QuorlanStorageLocation location;
    QuorlanSaveResult save;
    int systemError;  // the errno whose text saveError holds, or 0 for none
  } cases[] = {
      {"stage off",
       nullptr,
       {"env:NOXDevelopmentStage:0"},
       {},
       QuorlanStorageLocation::kNotDevelopmentStage,
       QuorlanSaveResult::kNotDevelopmentStage,
       0},
      {"no setting path",
       nullptr,
       {"unsetenv:NOXUserSettingPath"},
       {},
       QuorlanStorageLocation::kNoSettingPath,
       QuorlanSaveResult::kNoSettingPath,
       0},
      {"empty setting path",
       nullptr,
       {"env:NOXUserSettingPath:"},
       {},
       QuorlanStorageLocation::kNoSettingPath,
       QuorlanSaveResult::kNoSettingPath,
       0},
      {"missing directory",
       nullptr,
       {"env:NOXUserSettingPath:" + absent},
       {},
       QuorlanStorageLocation::kFile,
       QuorlanSaveResult::kMissingDirectory,
       ENOENT},
      {"directory without write permission",
       [](const fs::path& dir) { chmod(dir.c_str(), 0555); },
       {},
       {"", -1, true, 60},
       QuorlanStorageLocation::kFile,
       QuorlanSaveResult::kPermissionDenied,
       EACCES},
      // Over the process's file size limit a write fails as on a full disk.
      {"no space for the file",
       nullptr,
       {},
       {"", 16, false, 60},
       QuorlanStorageLocation::kFile,
       QuorlanSaveResult::kDiskFull,
       EFBIG},
      {"a directory at the file's path",
       [](const fs::path& dir) { fs::create_directory(dir / "VEKUtDebugVariables.xml"); },
       {},
       {},
       QuorlanStorageLocation::kFile,
       QuorlanSaveResult::kNotRegularFile,
       0},
      // Neither copied nor renamed aside in a directory that refuses both.
      {"unreadable file that cannot be kept",
       [](const fs::path& dir) {
         // The text stops inside its second tag, so it cannot be parsed and the save has to keep
         // it aside first. With mode 0555 on the directory no new name can be made there, which
         // defeats both the copy and the rename.
         std::ofstream(dir / "VEKUtDebugVariables.xml") << "<VEKUtDebugVariables><VEK";
         chmod(dir.c_str(), 0555);
       },
       {},
       {"", -1, true, 60},
       QuorlanStorageLocation::kFile,
       QuorlanSaveResult::kUnreadableFileNotKept,
       EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start from a new directory, because an earlier case may have left a file, or a directory, at
    // the file's path.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Skips this case alone. GTEST_SKIP would return from the test and drop the cases after it.
    if (c.options.unprivileged && geteuid() != 0) continue;  // root alone can become nobody
    if (c.arrange) c.arrange(dir_);
    std::vector<std::string> steps = c.environment;
    // The case's own steps come first so that the cause is in place before the change. "stage off"
    // becomes env:NOXDevelopmentStage:0, int:I:1, set:I:2, status: one "status", hence one line.
    steps.insert(steps.end(), {"int:I:1", "set:I:2", "status"});
    const std::vector<Fields> lines = Run(steps, c.options);
    // Write permission comes back before the first ASSERT, which could leave the test and the
    // directory in a state that an ordinary user could not clear.
    chmod(dir_.c_str(), 0755);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(FormatStatusField(c.location), lines[0].at("location"));
    EXPECT_EQ(FormatStatusField(c.save), lines[0].at("save"));
    // The text is that of the errno itself, not of the broader result: the size limit case expects
    // kDiskFull with the message for EFBIG.
    EXPECT_EQ(c.systemError == 0 ? "" : std::strerror(c.systemError), lines[0].at("saveError"));
    EXPECT_EQ("0", lines[0].at("writtenAt"));
    // Several cases leave nothing, or a directory, at the path, and then there is no value to look
    // up. Where a regular file is there, such as the cut-off one, it must not hold the new value
    // 2.
    if (fs::is_regular_file(File())) {
      EXPECT_NE("2", ReadStoredFile(File()).Get("I", "Value")) << "written after all";
    }
  }
}

TEST_F(StorageStatusTest, ReadOnlyFileSystem) {
  const fs::path mounted = dir_ / "read-only";
  fs::create_directory(mounted);
  // A small tmpfs mounted read-only makes the save meet EROFS, which permission bits cannot
  // produce. Mounting needs privileges, so a refusal skips the test and gives the system's reason.
  if (mount("quorlan-test", mounted.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
  }
  const std::vector<Fields> lines =
      Run({"env:NOXUserSettingPath:" + mounted.string(), "int:I:1", "set:I:2", "status"});
  // Unmounted before the assertions, so that a failed one leaves no mount inside the test's
  // directory. MNT_DETACH takes the mount out of the tree even if something still uses it.
  umount2(mounted.c_str(), MNT_DETACH);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(FormatStatusField(QuorlanSaveResult::kReadOnlyFileSystem), lines[0].at("save"));
  EXPECT_EQ(std::strerror(EROFS), lines[0].at("saveError"));
}

// The library reads at its load when the stage is on then, else at the first lookup in the stage.
TEST_F(StorageStatusTest, ReadWaitsForTheDevelopmentStage) {
  Write(StoredDocument(StoredElement("I", "5")));
  // Set in the parent before the probe starts, so the child inherits it and the library loads with
  // the stage off. An "env" step would come too late for that.
  ScopedEnvironment stageOff("NOXDevelopmentStage", "0");
  const std::vector<Fields> lines =
      Run({"status", "env:NOXDevelopmentStage:1", "status", "int:I:1", "status"});
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ(FormatStatusField(QuorlanStartupRead::kNotYet), lines[0].at("read"));
  EXPECT_EQ(FormatStatusField(QuorlanStorageLocation::kNotDevelopmentStage),
            lines[0].at("location"));
  EXPECT_EQ("", lines[0].at("file"));
  // Switching the stage on changes the location at once but starts no read. The lookup made by
  // int:I:1 does, and it finds the one stored value.
  EXPECT_EQ(FormatStatusField(QuorlanStartupRead::kNotYet), lines[1].at("read"));
  EXPECT_EQ(FormatStatusField(QuorlanStorageLocation::kFile), lines[1].at("location"));
  EXPECT_EQ(FormatStatusField(QuorlanStartupRead::kRead), lines[2].at("read"));
  EXPECT_EQ("1", lines[2].at("values"));
}

// The stage is off at load, since otherwise the ordinary file would be read before the "testing"
// step. The stored 5 is there to be found, so the read outcome shows that it was passed over and
// not that it was missing.
TEST_F(StorageStatusTest, TestingModeNamesTheTestingFileAndReadsNothing) {
  Write(StoredDocument(StoredElement("I", "5")));
  ScopedEnvironment stageOff("NOXDevelopmentStage", "0");
  const std::vector<Fields> lines =
      Run({"env:NOXDevelopmentStage:1", "testing", "int:I:1", "set:I:2", "status"});
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("1", lines[0].at("testing"));
  EXPECT_EQ(File("VEKUtDebugVariablesTesting.xml").string(), lines[0].at("file"));
  EXPECT_EQ(FormatStatusField(QuorlanStartupRead::kTestingMode), lines[0].at("read"));
  EXPECT_EQ(FormatStatusField(QuorlanSaveResult::kWritten), lines[0].at("save"));
}

// Each way the start-up read ends; a file that is there but unused is kept aside by the save.
TEST_F(StorageStatusTest, StartupReadSaysWhatItDid) {
  const std::string unparsable = "<VEKUtDebugVariables><VEKUtDebug";
  // Here `arrange` receives the path of the file, not of its directory. `valuesRead` can be lower
  // than the number of stored elements.
  const struct Case {
    const char* name;
    std::function<void(const fs::path& file)> arrange;
    bool unprivileged;
    QuorlanStartupRead read;
    int valuesRead;
    const char* errorPart;  // in readError; "" for an empty readError
    bool keptAside;         // after the save
  } cases[] = {
      {"no file", nullptr, false, QuorlanStartupRead::kNoFile, 0, "", false},
      {"values read",
       [](const fs::path& file) {
         // Three elements are stored but two values are expected: K, built with "true" as its
         // third argument, is not counted.
         WriteText(file, StoredDocument(StoredElement("I", "5") + StoredElement("J", "7") +
                                        StoredElement("K", "0", "true")));
       },
       false, QuorlanStartupRead::kRead, 2, "", false},
      {"a directory at the path", [](const fs::path& file) { fs::create_directory(file); }, false,
       QuorlanStartupRead::kNotRegularFile, 0, "", false},
      {"unparsable", [&unparsable](const fs::path& file) { WriteText(file, unparsable); }, false,
       QuorlanStartupRead::kUnparsable, 0, "at byte", true},
      {"refused by the system",
       [](const fs::path& file) {
         // Mode 0 refuses the read to a user other than root, hence the unprivileged probe. Mode
         // 0777 on the directory still lets that user rename the file aside and create a new one.
         WriteText(file, StoredDocument(StoredElement("I", "5")));
         chmod(file.c_str(), 0);
         chmod(file.parent_path().c_str(), 0777);
       },
       true, QuorlanStartupRead::kSystemFailed, 0, std::strerror(EACCES), true},
      {"over the size bound", [](const fs::path& file) { MakeSparseFile(file, off_t{1} << 30); },
       false, QuorlanStartupRead::kTooLarge, 0, "larger than", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.unprivileged && geteuid() != 0) continue;
    if (c.arrange) c.arrange(File());
    ProbeOptions options;
    options.unprivileged = c.unprivileged;
    // Read while the library loads, before any variable.
    const std::vector<Fields> lines = Run({"status", "int:I:1", "set:I:2", "status"}, options);
    chmod(dir_.c_str(), 0755);
    ASSERT_EQ(2u, lines.size());
    const Fields& read = lines[0];
    EXPECT_EQ(FormatStatusField(c.read), read.at("read"));
    EXPECT_EQ(std::to_string(c.valuesRead), read.at("values"));
    // An empty part needs its own branch, because find("") succeeds in every string and would let
    // an unexpected error through.
    if (*c.errorPart == '\0') {
      EXPECT_EQ("", read.at("readError"));
    } else {
      EXPECT_NE(std::string::npos, read.at("readError").find(c.errorPart)) << read.at("readError");
    }
    // The read alone keeps nothing aside. The count goes from 0 to 1 with the save, and only in
    // the cases that leave an unusable regular file.
    EXPECT_EQ("0", read.at("kept"));
    EXPECT_EQ(c.keptAside ? "1" : "0", lines[1].at("kept"));
    EXPECT_EQ(FormatStatusField(c.read), lines[1].at("read"))
        << "the save changed what the read did";
  }
}

// A change that is not saved leaves the last save's outcome as it was.
TEST_F(StorageStatusTest, ChangeWithoutASaveRecordsNothing) {
  // The path is emptied between the two changes, so a save attempted by the "quiet" step would be
  // recorded as kNoSettingPath. The outcome staying kWritten shows that none was tried, while the
  // location already follows the new environment.
  const std::vector<Fields> lines =
      Run({"int:I:1", "set:I:2", "env:NOXUserSettingPath:", "quiet:I:3", "status"});
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(FormatStatusField(QuorlanSaveResult::kWritten), lines[0].at("save"));
  EXPECT_EQ(FormatStatusField(QuorlanStorageLocation::kNoSettingPath), lines[0].at("location"));
}

// A save that a batch holds back is recorded when the batch writes.
TEST_F(StorageStatusTest, SaveInABatchIsRecordedWhenTheBatchCloses) {
  // The first status is taken after the change but inside the batch, the second after "close". The
  // outcome must move from kNone to kWritten between them.
  const std::vector<Fields> lines =
      Run({"int:I:1", "batch", "set:I:2", "status", "close", "status"});
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(FormatStatusField(QuorlanSaveResult::kNone), lines[0].at("save"));
  EXPECT_EQ(FormatStatusField(QuorlanSaveResult::kWritten), lines[1].at("save"));
}

}  // namespace
