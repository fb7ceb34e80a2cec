// The rows' order and their menu, driven with real clicks: the pins, the sort by a header, and
// what the menu copies to the clipboard.
#include <string>
#include <vector>

#include "PanelTest.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(PanelTest, ClickingAHeaderSortsByNameTypeOrChangedFirst) {
  EXPECT_EQ((Names{"Panel.Count", "Panel.Flag", "Panel.Label", "Panel.Scale", "Solver.Steps"}),
            QuorlanPanelTestAccess::RowNames(panel_))
      << "by name at first";
  // The table already sorts by name ascending, so the first click on this header turns the order
  // round.
  ui_.Click("header:Name");
  EXPECT_EQ((Names{"Solver.Steps", "Panel.Scale", "Panel.Label", "Panel.Flag", "Panel.Count"}),
            QuorlanPanelTestAccess::RowNames(panel_));
  ui_.Click("header:Type");
  EXPECT_EQ((Names{"Panel.Flag", "Panel.Count", "Solver.Steps", "Panel.Scale", "Panel.Label"}),
            QuorlanPanelTestAccess::RowNames(panel_))
      << "bool, int, double, text; each type by name";

  // Nothing differs from its default yet, so this sort has only the names to go by until
  // Solver.Steps is set to 30 below.
  ui_.Click("header:Value");
  other_.SetValue(30, false);
  ui_.Frame();
  EXPECT_EQ((Names{"Solver.Steps", "Panel.Count", "Panel.Flag", "Panel.Label", "Panel.Scale"}),
            QuorlanPanelTestAccess::RowNames(panel_))
      << "a change made by code sorts again";
  // Two rows are changed now, and the second click on the header makes the order descending. Only
  // changed against unchanged is turned round: within each half the names still ascend,
  // Panel.Count before Solver.Steps.
  count_.SetValue(6, false);
  ui_.Click("header:Value");
  EXPECT_EQ((Names{"Panel.Flag", "Panel.Label", "Panel.Scale", "Panel.Count", "Solver.Steps"}),
            QuorlanPanelTestAccess::RowNames(panel_))
      << "descending: the changed ones last";
}

// The table keeps its sort by its id: a panel drawn in the window later follows it.
TEST_F(PanelTest, ANewPanelInTheSameWindowSortsAsTheTableSays) {
  ui_.Click("header:Name");
  QuorlanPanel second;
  second.options.treeView = false;
  // The fixture's Frame draws panel_, so the second panel gets its frames here by hand.
  for (int frame = 0; frame < 2; ++frame) {
    ImGui::NewFrame();
    second.ShowDebugVariables();
    ImGui::Render();
  }
  EXPECT_EQ((Names{"Solver.Steps", "Panel.Scale", "Panel.Label", "Panel.Flag", "Panel.Count"}),
            QuorlanPanelTestAccess::RowNames(second));
}

// A click changes the order from the next frame on, so each click follows a frame of its own.
TEST_F(PanelTest, PinnedRowsComeFirstInTheFlatListAndInAGroupAboveTheTree) {
  ui_.Click("pin:Solver.Steps");
  ui_.Frame();
  ui_.Click("pin:Panel.Label");
  ui_.Click("header:Name");  // descending, the pinned block too
  EXPECT_EQ((Names{"Solver.Steps", "Panel.Label", "Panel.Scale", "Panel.Flag", "Panel.Count"}),
            QuorlanPanelTestAccess::RowNames(panel_));
  // The leading minus turns the filter round: names that contain the word, in either case, are
  // left out, here Solver.Steps although it is pinned.
  panel_.SetFilter("-steps");
  ui_.Frame();
  EXPECT_EQ((Names{"Panel.Label", "Panel.Scale", "Panel.Flag", "Panel.Count"}),
            QuorlanPanelTestAccess::RowNames(panel_))
      << "the filter holds for pinned rows";
  panel_.SetFilter("");

  panel_.options.treeView = true;
  panel_.SetAllGroupsOpen(true);
  ui_.Frame();
  // The star marks rows of the pinned group. A pinned variable is listed there and again in its
  // own group, so five variables give seven rows.
  EXPECT_EQ((Names{"*Solver.Steps", "*Panel.Label", "Panel.Scale", "Panel.Label", "Panel.Flag",
                   "Panel.Count", "Solver.Steps"}),
            QuorlanPanelTestAccess::TreeNames(panel_))
      << "the groups in name order, each one's rows in the table's";
  // Panel.Label stays pinned, so the pinned group is still there to be closed by the click below.
  ui_.Click("pin:Solver.Steps");  // the star of its row in its group
  EXPECT_FALSE(panel_.IsPinned("Solver.Steps"));
  ui_.Frame();
  ui_.Click("pinned-group");
  ui_.Frame();
  EXPECT_EQ(1 + 1 + 4 + 1 + 1, QuorlanPanelTestAccess::TreeLines(panel_))
      << "the pinned group closed, then Panel and its rows, Solver and its row";
}

TEST_F(PanelTest, TheRowMenuCopiesTheRowResetsAndPins) {
  std::string clipboard;
  // The lambda captures nothing, since Dear ImGui takes a plain function pointer. It gets the
  // string through the user data, which Dear ImGui passes as the first argument.
  ImGui::GetIO().ClipboardUserData = &clipboard;
  ImGui::GetIO().SetClipboardTextFn = [](void* target, const char* text) {
    *static_cast<std::string*>(target) = text;
  };
  label_.SetValue("it's $HOME", true);
  // The command is meant for a shell. Single quotes keep $HOME and the space as they are, and the
  // quote in the text closes the quoted part, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'. The plain 1.5 goes without quotes.
  const struct {
    const char* row;
    const char* item;
    std::string expected;
  } cases[] = {
      {"Panel.Label", "Copy name", "Panel.Label"},
      {"Panel.Label", "Copy value", "it's $HOME"},
      {"Panel.Label", "Copy name=value", "Panel.Label=it's $HOME"},
      {"Panel.Label", "Copy quorlan-vars command", "quorlan-vars set Panel.Label 'it'\\''s $HOME'"},
      {"Panel.Scale", "Copy quorlan-vars command", "quorlan-vars set Panel.Scale 1.5"},
  };
  for (const auto& c : cases) {
    // Emptied first, so that an item that copies nothing cannot pass on the text of the case
    // before.
    clipboard.clear();
    ui_.RightClick(std::string("name:") + c.row);
    ui_.Click(std::string("menu:") + c.item);
    EXPECT_EQ(c.expected, clipboard) << c.row << ": " << c.item;
  }
  // Without the pair of quotes a shell would drop the empty value and the command would be one
  // argument short.
  label_.SetValue("", true);
  ui_.RightClick("name:Panel.Label");
  ui_.Click("menu:Copy quorlan-vars command");
  EXPECT_EQ("quorlan-vars set Panel.Label ''", clipboard) << "an empty value is one word still";

  // The saves above were counted in the frames of the clicks since, so the reset from the empty
  // text to abc must account for exactly one more write.
  int before = writes_;
  ui_.RightClick("name:Panel.Label");
  ui_.Click("menu:Reset");
  EXPECT_STREQ("abc", label_.GetValue().ConvertToChar());
  EXPECT_EQ(before + 1, writes_);
  ui_.RightClick("name:Panel.Count");
  ui_.Click("menu:Pin");
  EXPECT_TRUE(panel_.IsPinned("Panel.Count"));
}

}  // namespace
