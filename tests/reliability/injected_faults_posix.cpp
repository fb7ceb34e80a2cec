// Faults injected with libfiu into the C library under the start-up read, the library's saves and
// `quorlan-vars set`: allocations that fail (libc/mm/*) and system calls that fail or come up
// short (posix/io/*), at random. Every run is checked afterwards with the faults off: the file is
// the earlier one or the new one, whole; what memory holds is what was set; nothing was lost
// without a ".bad" copy; the process ended normally.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

namespace {

namespace fs = std::filesystem;

struct Family {
  const char* name;
  double startProbability;
  double saveProbability;
  double toolProbability;
};
const Family kFamilies[] = {{"libc/mm/*", 0.01, 0.004, 0.01}, {"posix/io/*", 0.2, 0.05, 0.1}};

// A few seconds in all on a machine of today.
constexpr int kStarts = 200;
constexpr int kSaves = 1000;
constexpr int kToolRuns = 200;

// Single quotes around a text for the shell.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs `command` under fiu-run with the C library's failure points in place, none armed, and a
// deadline; its standard error joins its output.
ChildResult UnderFiu(const std::string& command, const std::string& arm = "") {
  std::string line = "timeout 60 " + std::string(QUORLAN_FIU_RUN) + " -x -f ''";
  if (!arm.empty()) line += " -c " + Quoted(arm);
  return RunChild({"/bin/sh", "-c", line + " " + command + " 2>&1"});
}

class InjectedFaultTest : public SettingsDirectory {
 protected:
  std::string StoredDocument() const {
    std::string xml = "<?xml version=\"1.0\"?>\n<VEKUtDebugVariables>\n";
    const auto element = [&xml](const std::string& name, const std::string& value) {
      xml += "\t<VEKUtDebugVariable Name=\"" + name + "\" ToolTip=\"t\" Value=\"" + value +
             "\" IsDefault=\"false\" File=\"f\" Line=\"1\" />\n";
    };
    element("Fault.Long", longText_);
    element("Fault.Short", "stored");
    for (int i = 0; i < 12; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "Fault.Int%02d", i);
      element(name, std::to_string(1000 + i));
    }
    return xml + "</VEKUtDebugVariables>\n";
  }

  const std::string longText_ = std::string(40000, 'v');
};

TEST_F(InjectedFaultTest, StartUpReadTakesAllOrKeepsTheFileAside) {
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    std::map<std::string, int> outcomes;
    for (int run = 0; run < kStarts; ++run) {
      fs::remove(File("VEKUtDebugVariables.xml.bad"));
      Write(StoredDocument());
      const ChildResult result =
          UnderFiu(std::string(QUORLAN_FAULT_HARNESS) + " " + QUORLAN_FAULT_MODULE + " start " +
                   Quoted(family.name) + " " + std::to_string(family.startProbability) + " " +
                   Quoted(File().string()) + " " + longText_);
      if (result.exitCode == 3) {
        ++outcomes["module not loaded"];
        continue;
      }
      ASSERT_EQ(0, result.exitCode) << "run " << run << ": " << result.output;
      ++outcomes[result.output.substr(0, result.output.find(','))];
    }
    for (const auto& [outcome, count] : outcomes) {
      std::printf("  %s %s: %d\n", family.name, outcome.c_str(), count);
    }
    EXPECT_GT(outcomes["start: read"], 0);
    EXPECT_GT(outcomes["start: kept aside"], 0) << "no fault reached the read";
  }
}

TEST_F(InjectedFaultTest, EverySaveWritesTheWholeDocumentOrNothing) {
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    fs::remove(File());
    const ChildResult result =
        UnderFiu(std::string(QUORLAN_FAULT_HARNESS) + " " + QUORLAN_FAULT_MODULE + " saves " +
                 Quoted(family.name) + " " + std::to_string(family.saveProbability) + " " +
                 Quoted(File().string()) + " " + std::to_string(kSaves));
    EXPECT_EQ(0, result.exitCode) << result.output;
    std::printf("  %s %s", family.name, result.output.c_str());
    EXPECT_NE(std::string::npos, result.output.find("saves: ")) << result.output;
    EXPECT_EQ(std::string::npos, result.output.find(" 0 saves not written")) << "no fault hit";
    // The status names the faults of the family among the saves that wrote nothing.
    const bool memory = std::string(family.name).rfind("libc/mm", 0) == 0;
    EXPECT_EQ(std::string::npos,
              result.output.find(memory ? "(status: 0 out of memory" : ", 0 refused by the system"))
        << "the status did not say why";
  }
}

TEST_F(InjectedFaultTest, QuorlanVarsSetSucceedsWholeOrChangesNothing) {
  if (std::string(QUORLAN_VARS_PATH).empty()) GTEST_SKIP() << "quorlan-vars is not built";
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    std::map<std::string, int> outcomes;
    for (int run = 0; run < kToolRuns; ++run) {
      Write(StoredDocument());
      const std::string earlier = Read();
      const std::string value = "set" + std::to_string(run);
      const ChildResult result =
          UnderFiu(std::string(QUORLAN_VARS_PATH) + " set Fault.Int03 " + value + " --file " +
                       Quoted(File().string()),
                   "enable_random name=" + std::string(family.name) +
                       ",probability=" + std::to_string(family.toolProbability));
      const StoredFile stored = ReadStoredFile(File());
      if (result.exitCode == 0) {
        ++outcomes["set"];
        ASSERT_TRUE(stored.wellFormed) << "run " << run;
        ASSERT_EQ(14u, stored.elements.size()) << "run " << run;
        for (const auto& element : stored.elements) ASSERT_EQ(6u, element.size()) << "run " << run;
        EXPECT_EQ(value, stored.Get("Fault.Int03", "Value")) << "run " << run;
        EXPECT_TRUE(longText_ == stored.Get("Fault.Long", "Value")) << "run " << run;
      } else {
        ++outcomes["refused"];
        ASSERT_EQ(2, result.exitCode) << "run " << run << ": " << result.output;
        EXPECT_NE(std::string::npos, result.output.find("quorlan-vars: ")) << result.output;
        ASSERT_TRUE(earlier == Read()) << "run " << run << ": " << result.output;
      }
    }
    for (const auto& [outcome, count] : outcomes) {
      std::printf("  %s %s: %d\n", family.name, outcome.c_str(), count);
    }
    EXPECT_GT(outcomes["refused"], 0) << "no fault hit";
  }
}

// The message gives the system's own reason, not a kind of failure of the tool's own.
TEST_F(InjectedFaultTest, QuorlanVarsSaysWhatTheSystemSaid) {
  if (std::string(QUORLAN_VARS_PATH).empty()) GTEST_SKIP() << "quorlan-vars is not built";
  const struct {
    const char* arm;
    const char* reason;
  } cases[] = {
      {"enable name=posix/io/rw/write,failinfo=28", "No space left on device"},
      {"enable name=posix/io/dir/rename,failinfo=30", "Read-only file system"},
      // An open that fails on a file that is there is not "no file": no new file replaces it.
      {"enable name=posix/io/oc/open,failinfo=2", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arm);
    Write(StoredDocument());
    const std::string earlier = Read();
    const ChildResult result = UnderFiu(
        std::string(QUORLAN_VARS_PATH) + " set Fault.Int03 7 --file " + Quoted(File().string()),
        c.arm);
    EXPECT_EQ(2, result.exitCode);
    EXPECT_NE(std::string::npos, result.output.find(c.reason)) << result.output;
    EXPECT_TRUE(earlier == Read());
  }
}

}  // namespace
