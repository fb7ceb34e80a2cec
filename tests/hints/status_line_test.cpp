// The status line that both panels show: where the values are kept and what the last save did.
#include <gtest/gtest.h>

#include <cstdint>

#include "QuorlanStatusLine.h"

namespace {

// Gives the state in which values are kept in a file; each case then adds only what its line
// depends on. The directory appears in full when it is missing, whereas the file is shortened to
// its name after ".../".
QuorlanStorageStatus InFile(QuorlanSaveResult save) {
  QuorlanStorageStatus status;
  status.location = QuorlanStorageLocation::kFile;
  status.directory = "/home/me/.config/app";
  status.file = "/home/me/.config/app/VEKUtDebugVariables.xml";
  status.save = save;
  return status;
}

TEST(StatusLineTest, EachStatusInWords) {
  QuorlanStorageStatus written = InFile(QuorlanSaveResult::kWritten);
  written.writtenAt = 1000;
  QuorlanStorageStatus refused = InFile(QuorlanSaveResult::kPermissionDenied);
  refused.saveError = "Permission denied";
  QuorlanStorageStatus read = InFile(QuorlanSaveResult::kNone);
  read.read = QuorlanStartupRead::kRead;
  read.valuesRead = 3;
  // Copied after writtenAt is set, so it inherits the time 1000, and a now of 1001 reads as 1 s.
  QuorlanStorageStatus testing = written;
  testing.testing = true;
  testing.file = "/home/me/.config/app/VEKUtDebugVariablesTesting.xml";
  QuorlanStorageStatus noPath;
  noPath.location = QuorlanStorageLocation::kNoSettingPath;
  // A default status already means that the stage is off.
  const QuorlanStorageStatus stageOff;
  struct Case {
    QuorlanStorageStatus status;
    // Passed in instead of read from a clock, which keeps the ages fixed: 1125 is 125 s after the
    // save and shows as 2 min, rounded down. Lines without an age use 0.
    std::int64_t now;
    const char* line;
  } cases[] = {
      {written, 1002, "Saved to .../VEKUtDebugVariables.xml 2 s ago"},
      {written, 1000, "Saved to .../VEKUtDebugVariables.xml just now"},
      {written, 1000 + 125, "Saved to .../VEKUtDebugVariables.xml 2 min ago"},
      {InFile(QuorlanSaveResult::kMissingDirectory), 0,
       "Not saved: /home/me/.config/app does not exist"},
      {refused, 0, "Not saved: permission denied (Permission denied)"},
      {read, 0,
       "Kept in .../VEKUtDebugVariables.xml: 3 values read at start-up, nothing saved since"},
      {InFile(QuorlanSaveResult::kNone), 0,
       "Kept in .../VEKUtDebugVariables.xml: nothing saved yet"},
      {testing, 1001, "Testing mode. Saved to .../VEKUtDebugVariablesTesting.xml 1 s ago"},
      {noPath, 0, "Not kept: NOXUserSettingPath is unset or empty"},
      {stageOff, 0, "Not kept: the development stage is off"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.line, QuorlanStatusLine(c.status, c.now)) << c.line;
  }
}

}  // namespace
