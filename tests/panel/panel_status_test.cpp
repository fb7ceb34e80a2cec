// The panel's status line, shown and brought up to date by real saves.
#include <memory>
#include <string>

#include "PanelTest.h"
#include "support/ScopedEnvironment.h"

namespace {

// Real clicks save, and the line tells what became of each save.
TEST_F(PanelTest, TheStatusLineShowsAMissingDirectoryAndThenTheSave) {
  const std::string missing = (dir_ / "missing").u8string();
  auto path = std::make_unique<ScopedEnvironment>("NOXUserSettingPath", missing.c_str());
  ui_.Click("value:Panel.Flag");
  EXPECT_TRUE(flag_.GetValue());
  EXPECT_EQ("Not saved: " + missing + " does not exist",
            QuorlanPanelTestAccess::StatusLine(panel_));
  path.reset();
  ui_.Click("value:Panel.Flag");
  EXPECT_EQ(1, writes_);
  EXPECT_EQ(0u, QuorlanPanelTestAccess::StatusLine(panel_).rfind(
                    "Saved to .../VEKUtDebugVariables.xml", 0))
      << QuorlanPanelTestAccess::StatusLine(panel_);
}

}  // namespace
