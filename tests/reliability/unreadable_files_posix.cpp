// Stored-value files that exist but cannot be read whole, texts that XML 1.0 cannot hold, and
// devices at the file's path. Each case runs the probe in a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "reliability/ProbeProcess_posix.h"
#include "support/ChildProcess.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

namespace {

namespace fs = std::filesystem;

class UnreadableFileTest : public SettingsDirectory {};

// A sparse gigabyte is far above any stored-value file: it is neither read nor copied, but
// renamed aside before the first save.
TEST_F(UnreadableFileTest, FileAboveTheSizeBoundIsRenamedAsideUnread) {
  {
    const int fd = open(File().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ftruncate(fd, off_t{1} << 30));
    close(fd);
  }
  struct stat before;
  ASSERT_EQ(0, stat(File().c_str(), &before));
  const ProbeResult result = RunProbe({"int:I:1", "print", "set:I:2"});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_EQ("I=1|default\n", result.output);
  std::printf("1 GiB sparse file: %.2f s, peak %ld MB\n", result.seconds,
              result.peakMemoryKiB >> 10);
  EXPECT_LT(result.peakMemoryKiB, 64L << 10) << "the file was read";
  struct stat aside;
  ASSERT_EQ(0, stat(File("VEKUtDebugVariables.xml.bad").c_str(), &aside));
  EXPECT_EQ(before.st_ino, aside.st_ino) << "copied, not renamed";
  EXPECT_EQ("2", ReadStoredFile(File()).Get("I", "Value"));
}

// An open refused by the system is not "no file": the file is kept before the first save.
TEST_F(UnreadableFileTest, FileTheSystemRefusesToReadIsKeptAside) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the probe as another user";
  const std::string stored = StoredDocument(StoredElement("I", "5"));
  Write(stored);
  ASSERT_EQ(0, chmod(File().c_str(), 0));
  ASSERT_EQ(0, chmod(dir_.c_str(), 0777));
  ProbeOptions options;
  options.unprivileged = true;
  const ProbeResult result = RunProbe({"int:I:1", "print", "set:I:2"}, options);
  EXPECT_EQ(0, result.exitCode);
  EXPECT_EQ("I=1|default\n", result.output);
  EXPECT_EQ(stored, Read("VEKUtDebugVariables.xml.bad"));
  EXPECT_EQ("2", ReadStoredFile(File()).Get("I", "Value"));
  chmod(dir_.c_str(), 0755);
}

// A text that is not UTF-8 (Windows-1252 from an editor) or holds a control character that XML
// 1.0 forbids is refused when stored and when set; every text XML can hold comes back exactly.
TEST_F(UnreadableFileTest, TextsXmlCannotHoldAreRefusedAndTheRestRoundTrip) {
  const struct {
    const char* stored;  // as written in the file
    const char* adopted;
  } loads[] = {
      {"caf\xE9 \x80", "default"},  // Windows-1252 "café €"
      {"a&#1;b", "default"},        // a character reference XML 1.0 forbids
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80&#9;&#10;&#13;\x7F\xEF\xBF\xBD",  // é € 😀 tab LF CR
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\t\n\r\x7F\xEF\xBF\xBD"},
  };
  for (const auto& c : loads) {
    SCOPED_TRACE(c.stored);
    Write(StoredDocument(StoredElement("S", c.stored)));
    fs::remove(File("VEKUtDebugVariables.xml.bad"));
    const ProbeResult result = RunProbe({"string:S:default", "print", "int:I:1", "set:I:2"});
    EXPECT_EQ(0, result.exitCode);
    EXPECT_EQ(std::string("S=") + c.adopted + "|" +
                  (std::string(c.adopted) == "default" ? "default" : "changed") + "\n",
              result.output);
    const StoredFile saved = ReadStoredFile(File());
    ASSERT_TRUE(saved.wellFormed);
    EXPECT_EQ(c.adopted, saved.Get("S", "Value"));
  }
  fs::remove(File());
  for (const char* refused : {"x\x01", "\x0B", "caf\xE9", "\xED\xA0\x80", "\xC0\xAF"}) {
    const ProbeResult result =
        RunProbe({"string:S:kept", std::string("set:S:") + refused, "print"});
    EXPECT_EQ("S=kept|default\n", result.output) << "refused text set";
  }
}

// Run as root, a save through a link to a device would rename a regular file over the device
// node. Checked in a private mount namespace with its own /dev, never on this machine's /dev.
TEST_F(UnreadableFileTest, SaveThroughALinkToADeviceWritesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "device nodes need root";
  // Nothing is mounted unless the shell provably runs in a mount namespace of its own.
  const std::string outer = fs::read_symlink("/proc/self/ns/mnt").string();
  const auto inPrivateDev = [&outer](const std::string& steps) {
    const std::string script = "[ \"$(readlink /proc/self/ns/mnt)\" != '" + outer +
                               "' ] && mount --make-rprivate / && mount -t tmpfs none /dev && " +
                               steps;
    return RunChild({"/usr/bin/unshare", "-m", "/bin/sh", "-c", script});
  };
  if (inPrivateDev("mknod /dev/null c 1 3").exitCode != 0) {
    GTEST_SKIP() << "no private mount namespace here (not supported, or under valgrind)";
  }
  for (const char* device : {"null c 1 3", "zero c 1 5", "urandom c 1 9"}) {
    SCOPED_TRACE(device);
    const std::string name = std::string(device).substr(0, std::string(device).find(' '));
    fs::remove(File());
    fs::create_symlink("/dev/" + name, File());
    const ChildResult result = inPrivateDev(
        "mknod /dev/" + std::string(device) + " && " + QUORLAN_PROBE_PATH +
        " int:I:1 set:I:2 print && test -c /dev/" + name + " && ls -a /dev | tr '\\n' ' '");
    EXPECT_EQ(0, result.exitCode) << result.output;
    EXPECT_EQ("I=2|changed\n. .. " + name + " ", result.output);
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(std::vector<fs::path>{File()},
              std::vector<fs::path>(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
}

}  // namespace
