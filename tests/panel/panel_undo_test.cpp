// The panel's undo, redo and history with real keys and clicks, counted in writes of the
// stored-value file; and the highlight of values that code changed.
#include <filesystem>
#include <memory>
#include <string>

#include "PanelTest.h"
#include "QuorlanSubscription.h"

namespace {

// Writes are counted after every change too, not only between frames: a step that wrote once
// per variable would show as one write per frame otherwise.
class PanelUndoTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    eachChange_ = QuorlanSubscription::ToAll([this](VEKUtDebugVariable&) {
      StoredFile file = ReadStoredFile(File());
      if (!file.wellFormed) return;
      ++writes_;
      last_ = file;
      std::filesystem::remove(File());
    });
  }
  void TearDown() override {
    eachChange_.End();
    PanelTest::TearDown();
  }

  // Ctrl (and Shift) held while `key` is pressed and released.
  void Chord(ImGuiKey key, bool shift = false) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = true;
    io.KeyShift = shift;
    ui_.Key(key);
    io.KeyCtrl = false;
    io.KeyShift = false;
    ui_.Frame();
  }
  std::string Line(const char* name, int before, int after) {
    return std::string("history:") + name + ": " + std::to_string(before) + " -> " +
           std::to_string(after);
  }
  void Pass(float seconds) {
    ImGui::GetIO().DeltaTime = seconds;
    ui_.Frame();
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
  }

  QuorlanSubscription eachChange_;
};

// A drag is live over many frames, yet one step: one undo goes back to the value before it.
TEST_F(PanelUndoTest, CtrlZUndoesADragWithOneWriteAndCtrlYRedoesIt) {
  Drag("value:Panel.Count", 40);
  int dragged = count_.GetValue();
  ASSERT_GT(dragged, 5 + 20);
  ASSERT_EQ(1, writes_);

  Chord(ImGuiKey_Z);
  EXPECT_EQ(5, count_.GetValue());
  EXPECT_EQ(2, writes_);
  EXPECT_EQ("true", last_.Get("Panel.Count", "IsDefault"));
  Chord(ImGuiKey_Z);
  EXPECT_EQ(2, writes_) << "nothing more to undo";

  Chord(ImGuiKey_Y);
  EXPECT_EQ(dragged, count_.GetValue());
  EXPECT_EQ(3, writes_);
  EXPECT_EQ(std::to_string(dragged), last_.Get("Panel.Count", "Value"));
  Chord(ImGuiKey_Z);
  Chord(ImGuiKey_Z, true);  // Ctrl+Shift+Z redoes too
  EXPECT_EQ(dragged, count_.GetValue());
  EXPECT_EQ(5, writes_);
}

TEST_F(PanelUndoTest, ARowsResetByItsButtonOrItsMenuIsOneStep) {
  for (bool byMenu : {false, true}) {
    Drag("value:Panel.Count", 40);
    int dragged = count_.GetValue();
    ui_.Frame();
    if (byMenu) {
      ui_.RightClick("name:Panel.Count");
      ui_.Click("menu:Reset");
    } else {
      ui_.Click("reset:Panel.Count");
    }
    ASSERT_EQ(5, count_.GetValue()) << byMenu;
    Chord(ImGuiKey_Z);
    EXPECT_EQ(dragged, count_.GetValue()) << byMenu;
    count_.ResetValue(false);
  }
}

TEST_F(PanelUndoTest, AGroupsResetIsUndoneAndRedoneInOneStepWithOneWriteEach) {
  panel_.options.treeView = true;
  panel_.SetAllGroupsOpen(true);
  ui_.Frame();
  ui_.Click("value:Panel.Flag");
  ui_.Click("value:Panel.Label");
  ui_.Type("de");
  ui_.Key(ImGuiKey_Enter);
  ui_.Frame();
  ui_.Click("reset-group:Panel");
  ASSERT_TRUE(flag_.IsDefault() && label_.IsDefault());
  ASSERT_EQ(3, writes_);

  Chord(ImGuiKey_Z);
  EXPECT_TRUE(flag_.GetValue());
  EXPECT_STREQ("abcde", label_.GetValue().ConvertToChar());
  EXPECT_EQ(4, writes_);
  EXPECT_EQ("abcde", last_.Get("Panel.Label", "Value"));
  Chord(ImGuiKey_Y);
  EXPECT_TRUE(flag_.IsDefault() && label_.IsDefault());
  EXPECT_EQ(5, writes_);
}

// What code changed after the panel's edit stays; a variable no longer loaded is skipped. The
// rest of the step is undone all the same, and the history says what was not.
TEST_F(PanelUndoTest, AnUndoLeavesAValueThatCodeChangedSinceAndAVariableNoLongerLoaded) {
  auto gone = std::make_unique<VEKUtDebugVariableInt>("Panel.Gone", "", 1, "panel.cpp", 9);
  ui_.Frame();
  panel_.BeginUndoGroup("Apply preset");
  count_.SetValueString("6", false);
  scale_.SetValueString("2.5", false);
  gone->SetValue(2, false);
  panel_.EndUndoGroup();
  count_.SetValue(77, false);
  gone.reset();
  ui_.Frame();

  Chord(ImGuiKey_Z);
  EXPECT_EQ(77, count_.GetValue());
  EXPECT_EQ(1.5, scale_.GetValue());
  EXPECT_EQ(1, writes_);
  ui_.Click("history");
  ui_.Frame();
  ui_.Click("history:Apply preset");
  EXPECT_TRUE(ui_.Drawn(Line("Panel.Count", 5, 6) + " (skipped, changed since)"));
  EXPECT_TRUE(ui_.Drawn(Line("Panel.Gone", 1, 2) + " (skipped, not loaded)"));
  EXPECT_TRUE(ui_.Drawn("history:Panel.Scale: 1.5 -> 2.5"));
  ui_.Key(ImGuiKey_Escape);

  count_.SetValue(5, false);  // back where the step started from: a redo takes it again
  Chord(ImGuiKey_Y);
  EXPECT_EQ(6, count_.GetValue());
  EXPECT_EQ(2.5, scale_.GetValue());
}

TEST_F(PanelUndoTest, TheButtonsUndoAndRedoAndANewEditDropsWhatWasUndone) {
  ui_.Click("undo");  // disabled: nothing happens
  ui_.Click("value:Panel.Flag");
  ui_.Click("value:Panel.Label");
  ui_.Type("x");
  ui_.Key(ImGuiKey_Enter);
  ASSERT_STREQ("abcx", label_.GetValue().ConvertToChar());
  ui_.Click("undo");
  EXPECT_STREQ("abc", label_.GetValue().ConvertToChar());
  ui_.Click("undo");
  EXPECT_FALSE(flag_.GetValue());
  ui_.Click("redo");
  EXPECT_TRUE(flag_.GetValue());
  EXPECT_EQ(5, writes_);

  Drag("value:Panel.Count", 20);
  EXPECT_FALSE(panel_.CanRedo()) << "the steps undone before the edit are gone";
  ui_.Click("history");
  ui_.Frame();
  EXPECT_TRUE(ui_.Drawn(Line("Panel.Count", 5, count_.GetValue())));
  EXPECT_TRUE(ui_.Drawn("history:Panel.Flag: false -> true"));
  EXPECT_FALSE(ui_.Drawn("history:Panel.Label: abc -> abcx"));
}

// Inside a text field Ctrl+Z is Dear ImGui's own undo of the typing.
TEST_F(PanelUndoTest, CtrlZInATextFieldLeavesThePanelsHistoryAlone) {
  ui_.Click("value:Panel.Flag");
  ui_.Click("value:Panel.Label");
  Chord(ImGuiKey_Z);
  EXPECT_TRUE(flag_.GetValue());
  ui_.Key(ImGuiKey_Enter);
  Chord(ImGuiKey_Z);
  EXPECT_FALSE(flag_.GetValue());
}

TEST_F(PanelUndoTest, TheHistoryKeepsTheLastHundredSteps) {
  panel_.options.saveChanges = false;
  for (int i = 0; i < 105; ++i) ui_.Click("value:Panel.Flag");
  ASSERT_TRUE(flag_.GetValue());
  int undone = 0;
  for (; panel_.CanUndo(); ++undone) panel_.Undo();
  EXPECT_EQ(100, undone);
  EXPECT_TRUE(flag_.GetValue()) << "five clicks are past undoing";
  EXPECT_EQ(0, writes_);
}

TEST_F(PanelUndoTest, AValueThatCodeChangesLightsUpAndFadesAndThePanelsOwnDoNot) {
  other_.SetValue(30, false);
  ui_.Frame();
  EXPECT_FLOAT_EQ(1.0f, QuorlanPanelTestAccess::Highlight(panel_, "Solver.Steps"));
  Pass(0.5f);
  EXPECT_NEAR(0.5f, QuorlanPanelTestAccess::Highlight(panel_, "Solver.Steps"), 0.02f);
  Pass(0.6f);
  EXPECT_EQ(0.0f, QuorlanPanelTestAccess::Highlight(panel_, "Solver.Steps"));

  ui_.Click("value:Panel.Flag");
  Drag("value:Panel.Count", 20);
  ui_.Click("reset-shown");
  Chord(ImGuiKey_Z);
  for (const char* name : {"Panel.Flag", "Panel.Count"}) {
    EXPECT_EQ(0.0f, QuorlanPanelTestAccess::Highlight(panel_, name)) << name;
  }
}

}  // namespace
