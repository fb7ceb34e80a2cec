// The panel driven with real input in a headless Dear ImGui context, checked against the
// variables and the stored-value file.
#include <new>
#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "PanelTest.h"
#include "imgui_internal.h"

namespace {

TEST_F(PanelTest, ClickingACheckboxChangesTheValueAndWritesTheFileOnce) {
  ui_.Click("value:Panel.Flag");
  EXPECT_TRUE(flag_.GetValue());
  EXPECT_EQ(1, writes_);
  EXPECT_EQ("true", last_.Get("Panel.Flag", "Value"));
  for (int i = 0; i < 5; ++i) ui_.Frame();
  EXPECT_EQ(1, writes_) << "a steady frame writes nothing";
}

// The one save per edit: live in memory while dragging, one write at the release.
TEST_F(PanelTest, DraggingAnIntIsLiveAndWritesTheFileOnceAtTheRelease) {
  int writtenWhileDragging = Drag("value:Panel.Count", 40);
  EXPECT_EQ(0, writtenWhileDragging);
  EXPECT_GT(count_.GetValue(), 5 + 20) << "one step per pixel";
  EXPECT_EQ(1, writes_);
  EXPECT_EQ(std::to_string(count_.GetValue()), last_.Get("Panel.Count", "Value"));
  EXPECT_EQ("false", last_.Get("Panel.Count", "IsDefault"));
}

TEST_F(PanelTest, TypingTextIsLiveAndEnterWritesOnce) {
  ui_.Click("value:Panel.Label");
  ui_.Type("de");
  EXPECT_STREQ("abcde", label_.GetValue().ConvertToChar()) << "typed at the end, live";
  EXPECT_EQ(0, writes_);
  ui_.Key(ImGuiKey_Enter);
  EXPECT_EQ(1, writes_);
  EXPECT_EQ("abcde", last_.Get("Panel.Label", "Value"));
}

TEST_F(PanelTest, TypingIntoTheFilterLeavesOnlyMatchingRows) {
  ui_.Click("filter");
  ui_.Type("steps");  // Dear ImGui's filter ignores letter case; tooltips count too
  EXPECT_EQ(std::vector<std::string>{"Solver.Steps"}, QuorlanPanelTestAccess::ShownNames(panel_));
  EXPECT_FALSE(ui_.Drawn("value:Panel.Flag"));
  EXPECT_TRUE(ui_.Drawn("value:Solver.Steps"));

  ui_.Key(ImGuiKey_Enter);                   // the filter box lets go of its text
  panel_.SetFilter("-text,-switch,panel.");  // the first term that decides wins
  ui_.Frame();
  EXPECT_EQ((std::vector<std::string>{"Panel.Count", "Panel.Scale"}),
            QuorlanPanelTestAccess::ShownNames(panel_))
      << "a word in the tooltip excludes as one in the name does";
}

TEST_F(PanelTest, TheFilteredListIsComputedOnlyWhenTheFilterOrTheRegistryChanges) {
  int computed = QuorlanPanelTestAccess::MatchCount(panel_);
  for (int i = 0; i < 10; ++i) ui_.Frame();
  EXPECT_EQ(computed, QuorlanPanelTestAccess::MatchCount(panel_));
  {
    VEKUtDebugVariableInt added("Panel.Added", "", 0, "panel.cpp", 9);
    ui_.Frame();
    EXPECT_EQ(computed + 1, QuorlanPanelTestAccess::MatchCount(panel_));
    EXPECT_TRUE(ui_.Drawn("value:Panel.Added"));
  }
  ui_.Frame();
  EXPECT_EQ(computed + 2, QuorlanPanelTestAccess::MatchCount(panel_));
  EXPECT_FALSE(ui_.Drawn("value:Panel.Added"));
}

// A variable destroyed and another made in its place between two frames: the listing holds the
// same pointers in the same order, yet the names differ.
TEST_F(PanelTest, AnotherVariableAtTheSameAddressIsReadAnew) {
  alignas(VEKUtDebugVariableInt) unsigned char slot[sizeof(VEKUtDebugVariableInt)];
  auto* first = new (slot) VEKUtDebugVariableInt("Panel.Zz", "", 1, "panel.cpp", 7);
  panel_.SetFilter("Zz");
  ui_.Frame();
  EXPECT_EQ(std::vector<std::string>{"Panel.Zz"}, QuorlanPanelTestAccess::ShownNames(panel_));
  first->~VEKUtDebugVariableInt();
  auto* second = new (slot) VEKUtDebugVariableInt("Panel.Zy", "", 2, "panel.cpp", 8);
  ui_.Frame();
  ui_.Frame();
  EXPECT_TRUE(QuorlanPanelTestAccess::ShownNames(panel_).empty());
  panel_.SetFilter("");
  ui_.Frame();
  EXPECT_TRUE(ui_.Drawn("value:Panel.Zy"));
  EXPECT_FALSE(ui_.Drawn("value:Panel.Zz"));
  second->~VEKUtDebugVariableInt();
  ui_.Frame();
}

// A group's reset shows while a row of it is changed. The last variable of the group is at its
// default already: the one save must still happen.
TEST_F(PanelTest, AGroupsResetShowsForAChangedRowAndResetsItsRowsWithOneWrite) {
  panel_.options.treeView = true;
  panel_.SetAllGroupsOpen(true);
  ui_.Frame();
  EXPECT_FALSE(ui_.Drawn("reset-group:Panel"));
  EXPECT_FALSE(ui_.Drawn("reset-group:Solver"));
  ui_.Click("value:Panel.Flag");
  Drag("value:Panel.Count", 40);
  other_.SetValue(30, false);
  ui_.Frame();
  EXPECT_EQ(2, writes_);
  ui_.Click("reset-group:Panel");
  EXPECT_TRUE(flag_.IsDefault());
  EXPECT_TRUE(count_.IsDefault());
  EXPECT_EQ(30, other_.GetValue()) << "another group";
  EXPECT_EQ(3, writes_);
  EXPECT_EQ("true", last_.Get("Panel.Count", "IsDefault"));
  EXPECT_EQ("false", last_.Get("Solver.Steps", "IsDefault"));

  ui_.Frame();
  EXPECT_FALSE(ui_.Drawn("reset-group:Panel")) << "nothing left to reset";
  ui_.Click("reset-group:Solver");
  EXPECT_TRUE(other_.IsDefault());
  EXPECT_EQ(4, writes_);
  ui_.Frame();
  EXPECT_FALSE(ui_.Drawn("reset-group:Solver"));
}

TEST_F(PanelTest, TheTreeGroupsByTheDottedPartsAndShowsClosedGroupsOnly) {
  panel_.options.treeView = true;
  ui_.Frame();
  EXPECT_EQ(2, QuorlanPanelTestAccess::TreeLines(panel_)) << "Panel and Solver, closed";
  ui_.Click("group:Solver");
  ui_.Frame();
  EXPECT_EQ(3, QuorlanPanelTestAccess::TreeLines(panel_));
  EXPECT_TRUE(ui_.Drawn("value:Solver.Steps"));
  EXPECT_FALSE(ui_.Drawn("value:Panel.Flag"));
}

TEST_F(PanelTest, AHintsRangeHoldsForDraggingAndChoicesOfferTheirValues) {
  panel_.SetHint("Panel.Count", QuorlanPanelHint::Range(0, 10));
  panel_.SetHint("Panel.Scale", QuorlanPanelHint::Range(1, 2, 0.1));
  panel_.SetHint("Panel.Flag", QuorlanPanelHint::ReadOnly());
  ui_.Frame();
  Drag("value:Panel.Count", 200);
  EXPECT_EQ(10, count_.GetValue());
  Drag("value:Panel.Count", -400);
  EXPECT_EQ(0, count_.GetValue());
  Drag("value:Panel.Scale", 300);
  EXPECT_EQ(2.0, scale_.GetValue());
  EXPECT_EQ(3, writes_);
  EXPECT_EQ("2", last_.Get("Panel.Scale", "Value"));

  ui_.Click("value:Panel.Flag");
  EXPECT_FALSE(flag_.GetValue()) << "read-only";
  EXPECT_EQ(3, writes_);
}

TEST_F(PanelTest, ChoicesAreOfferedInAComboBoxAndAValueSetElsewhereShowsAsItIs) {
  panel_.SetHint("Panel.Count", QuorlanPanelHint::IntChoices({{5, "five"}, {7, "seven"}}));
  panel_.SetHint("Panel.Label", QuorlanPanelHint::TextChoices({"abc", "xyz"}));
  ui_.Frame();
  ui_.Click("value:Panel.Count");
  ui_.Frame();  // a popup takes its place in the frame after it opens
  ui_.Click("choice:seven");
  EXPECT_EQ(7, count_.GetValue());
  ui_.Click("value:Panel.Label");
  ui_.Frame();
  ui_.Click("choice:xyz");
  EXPECT_STREQ("xyz", label_.GetValue().ConvertToChar());
  EXPECT_EQ(2, writes_);
  EXPECT_EQ("xyz", last_.Get("Panel.Label", "Value"));

  count_.SetValue(6, false);  // no label: the combo shows the number and keeps it
  ui_.Click("value:Panel.Count");
  EXPECT_TRUE(ui_.Drawn("choice:five"));
  ui_.Key(ImGuiKey_Escape);
  EXPECT_EQ(6, count_.GetValue());
  EXPECT_EQ(2, writes_);
}

TEST_F(PanelTest, HoveringANameShowsItsToolTip) {
  ui_.MoveTo(ui_.Item("name:Panel.Scale"));
  ImGuiWindow* toolTip = ImGui::FindWindowByName("##Tooltip_00");
  ASSERT_NE(nullptr, toolTip);
  EXPECT_TRUE(toolTip->Active);
  ui_.MoveTo(ImVec2(-100, -100));
  EXPECT_FALSE(toolTip->Active);
}

// The panel's own size is for a first use only: a size the application sets first stays.
TEST_F(PanelTest, AWindowSizeThatTheApplicationSetsIsKept) {
  struct Case {
    const char* title;
    bool sized;
    ImGuiCond cond;
    ImVec2 expected;
  };
  const Case cases[] = {{"Own size", false, ImGuiCond_None, ImVec2(620, 440)},
                        {"Sized always", true, ImGuiCond_Always, ImVec2(300, 200)},
                        {"Sized once", true, ImGuiCond_Once, ImVec2(300, 200)},
                        {"Sized first", true, ImGuiCond_FirstUseEver, ImVec2(300, 200)}};
  for (const Case& c : cases) {
    for (int frame = 0; frame < 3; ++frame) {
      ImGui::NewFrame();
      if (c.sized) ImGui::SetNextWindowSize(ImVec2(300, 200), c.cond);
      panel_.ShowDebugVariables(nullptr, c.title);
      ImGui::Render();
    }
    ImGuiWindow* window = ImGui::FindWindowByName(c.title);
    ASSERT_NE(nullptr, window) << c.title;
    EXPECT_EQ(c.expected.x, window->Size.x) << c.title;
    EXPECT_EQ(c.expected.y, window->Size.y) << c.title;
  }
}

TEST_F(PanelTest, WithSaveChangesOffEditsAndResetsWriteNothing) {
  ui_.Click("save-changes");
  EXPECT_FALSE(panel_.options.saveChanges);
  ui_.Click("value:Panel.Flag");
  Drag("value:Panel.Count", 30);
  ui_.Frame();
  ui_.Click("reset-shown");
  EXPECT_FALSE(flag_.GetValue());
  ui_.Click("value:Panel.Flag");
  EXPECT_TRUE(flag_.GetValue());
  EXPECT_EQ(0, writes_);
}

TEST_F(PanelTest, ChangedOnlyShowsTheVariablesOffTheirDefault) {
  ui_.Click("changed-only");
  EXPECT_TRUE(QuorlanPanelTestAccess::ShownNames(panel_).empty());
  count_.SetValue(6, false);
  ui_.Frame();
  EXPECT_EQ(std::vector<std::string>{"Panel.Count"}, QuorlanPanelTestAccess::ShownNames(panel_));
}

// Rows of a module come and go with it. The module is unloaded between two frames while one of
// its values is being dragged: the panel must not touch the variable again.
TEST_F(PanelTest, AModuleUnloadedBetweenFramesLeavesThePanelWorking) {
  void* module = LoadDynamicLibrary(QUORLAN_DECLARING_MODULE_PATH);
  ASSERT_NE(nullptr, module);
  ui_.Frame();
  ASSERT_TRUE(ui_.Drawn("value:Module.Int"));
  ui_.MoveTo(ui_.Item("value:Module.Int"));
  ui_.Press();
  ImVec2 start = ImGui::GetIO().MousePos;
  ui_.MoveTo(ImVec2(start.x + 10, start.y));
  ASSERT_TRUE(UnloadDynamicLibrary(module));
  ui_.MoveTo(ImVec2(start.x + 20, start.y));
  ui_.Release();
  ui_.Frame();
  EXPECT_FALSE(ui_.Drawn("value:Module.Int"));
  EXPECT_EQ((std::vector<std::string>{"Panel.Count", "Panel.Flag", "Panel.Label", "Panel.Scale",
                                      "Solver.Steps"}),
            QuorlanPanelTestAccess::ShownNames(panel_));
  EXPECT_EQ(0, writes_);
  ui_.Click("value:Panel.Flag");
  EXPECT_EQ(1, writes_);
  EXPECT_EQ("<absent>", last_.Get("Module.Int", "Value"));
}

}  // namespace
