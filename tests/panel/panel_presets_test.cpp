// The tool bar's presets, with real input: a name typed and Enter saves the changed values, a
// name that would leave the directory is refused, and a preset picked from the list comes back
// with one save, or in memory with "Save changes" off.
#include <filesystem>
#include <string>
#include <vector>

#include "PanelTest.h"
#include "QuorlanSubscription.h"

namespace {

class PanelPresetsTest : public PanelTest {
 protected:
  std::filesystem::path Presets() const { return dir_ / "presets"; }

  void SavePreset(const char* name) {
    ui_.Click("save-preset");
    // The name field is drawn only once the popup is open. Nothing clicks the field, so the typed
    // text reaches it only if it has the keyboard focus after this frame.
    ui_.Frame();
    ui_.Type(name);
    ui_.Key(ImGuiKey_Enter);
  }
  void ApplyPreset(const std::string& name) {
    ui_.Click("apply-preset");
    ui_.Frame();
    // The click looks up where the last frame drew the entry, so the list must have been drawn by
    // the frame before.
    ui_.Click("preset:" + name);
  }
  std::string Message() const { return QuorlanPanelTestAccess::PresetMessage(panel_); }
};

TEST_F(PanelPresetsTest, ANameAndEnterSaveTheChangedValues) {
  count_ = 9;
  // The ampersand has to be escaped in the XML and come back as itself when the file is read.
  label_ = "a & b";
  SavePreset("fast");
  const StoredFile file = ReadStoredFile(Presets() / "fast.xml");
  ASSERT_TRUE(file.wellFormed) << "made the presets folder and wrote fast.xml";
  EXPECT_EQ((std::vector<std::string>{"Panel.Count", "Panel.Label"}), file.Names());
  EXPECT_EQ("a & b", file.Get("Panel.Label", "Value"));
  EXPECT_EQ("Saved fast", Message());
  EXPECT_FALSE(ui_.Drawn("preset-name")) << "the popup closed";
}

TEST_F(PanelPresetsTest, NamesThatLeaveTheDirectoryAreRefused) {
  count_ = 9;
  // Each name starts from a closed popup, because the click on the filter at the end of the loop
  // closes the one that stayed open.
  for (const char* name : {"", "a/b", "..", "..x", "a\\b", "c:d"}) {
    SavePreset(name);
    EXPECT_TRUE(ui_.Drawn("preset-name")) << name << ": the popup stays open";
    ui_.Click("filter");  // a click outside closes it
    EXPECT_FALSE(ui_.Drawn("preset-name"));
  }
  ui_.Frame();  // the stored-value file of count_'s change goes
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
    EXPECT_FALSE(entry.is_regular_file()) << entry.path() << " written";
  }
}

TEST_F(PanelPresetsTest, APickedPresetComesBackWithOneSave) {
  count_ = 9;
  flag_ = true;
  SavePreset("fast");
  std::filesystem::create_directories(Presets());
  // One element for each outcome: a value that fits, a name that no variable has, and a text that
  // is no int. The message checked at the end reports them in that order.
  Write(StoredDocument(StoredElement("Panel.Scale", "2.5") + StoredElement("Gone", "1") +
                       StoredElement("Panel.Count", "x")),
        "presets/another.xml");
  count_.ResetValue(true);
  flag_.ResetValue(true);
  ui_.Frame();

  ui_.Click("apply-preset");
  ui_.Frame();
  EXPECT_LT(ui_.Item("preset:another").y, ui_.Item("preset:fast").y) << "sorted";
  // The fixture looks for the file once a frame, so writes_ alone cannot tell two saves in one
  // frame from one. Each change therefore also notes whether the file exists yet: false for both
  // means that the save came after the second.
  std::vector<bool> writtenBefore;
  QuorlanSubscription watch =
      QuorlanSubscription::ToAll([&](VEKUtDebugVariable&) { writtenBefore.push_back(Exists()); });
  // Taken after the frames that counted the resets and opened the list, so only the pick itself
  // can add to it.
  const int before = writes_;
  ui_.Click("preset:fast");
  EXPECT_EQ(9, count_.GetValue());
  EXPECT_TRUE(flag_.GetValue());
  EXPECT_EQ(before + 1, writes_);
  EXPECT_EQ((std::vector<bool>{false, false}), writtenBefore) << "written once, after the last";
  EXPECT_EQ("fast: 2 applied", Message());

  panel_.options.saveChanges = false;
  ApplyPreset("another");
  EXPECT_EQ(2.5, scale_.GetValue());
  EXPECT_EQ(before + 1, writes_) << "in memory only";
  EXPECT_EQ("another: 1 applied; unknown: Gone; refused: Panel.Count", Message());
}

TEST_F(PanelPresetsTest, AnAppliedPresetIsUndoneAndRedoneInOneStepWithOneWriteEach) {
  count_ = 9;
  flag_ = true;
  SavePreset("fast");
  count_.ResetValue(true);
  flag_.ResetValue(true);
  ApplyPreset("fast");
  ASSERT_EQ(9, count_.GetValue());
  // Both resets and the applied preset are counted by now. One click on undo must bring back both
  // variables, 9 to 5 and true to false, and add one write; redo adds the second.
  int before = writes_;
  ui_.Click("undo");
  EXPECT_EQ(5, count_.GetValue());
  EXPECT_FALSE(flag_.GetValue());
  EXPECT_EQ(before + 1, writes_);
  ui_.Click("redo");
  EXPECT_EQ(9, count_.GetValue());
  EXPECT_TRUE(flag_.GetValue());
  EXPECT_EQ(before + 2, writes_);
}

// The folder named in the options replaces the default one for saving and for listing alike, and
// saving creates it when it is missing.
TEST_F(PanelPresetsTest, TheApplicationChoosesTheDirectory) {
  panel_.options.presetDirectory = (dir_ / "mine").u8string();
  count_ = 9;
  SavePreset("tuned");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "mine" / "tuned.xml"));
  EXPECT_FALSE(std::filesystem::exists(Presets()));
  ui_.Click("apply-preset");
  ui_.Frame();
  EXPECT_TRUE(ui_.Drawn("preset:tuned"));
}

}  // namespace
