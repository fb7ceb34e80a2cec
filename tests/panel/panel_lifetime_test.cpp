// The panel's views against what they were built from, when the application changes that from
// code between frames: its options, its filter, and the variables themselves as they are
// destroyed or their module unloaded. Run under the sanitizers, a stale view is a use after free.
#include <memory>
#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "PanelTest.h"

namespace {

std::unique_ptr<VEKUtDebugVariableInt> Declare(const char* name, int value) {
  return std::make_unique<VEKUtDebugVariableInt>(name, "", value, "app.cpp", 1);
}

// The tree was built with Z.x and Z.y in it; the flat list is shown while they are destroyed;
// then the tree again, and a reset of a group that stays. They sort last, so that the tree's
// old rows of them lie past the end of the new listing.
TEST_F(PanelTest, TheTreeSetFromCodeAfterVariablesWereDestroyedShowsTheLiving) {
  std::unique_ptr<VEKUtDebugVariableInt> x = Declare("Z.x", 1);
  std::unique_ptr<VEKUtDebugVariableInt> y = Declare("Z.y", 2);
  std::unique_ptr<VEKUtDebugVariableInt> z = Declare("B.z", 3);
  panel_.options.treeView = true;
  panel_.SetAllGroupsOpen(true);
  ui_.Frame();
  ui_.Frame();
  ASSERT_TRUE(ui_.Drawn("value:Z.y"));
  panel_.options.treeView = false;
  ui_.Frame();
  x.reset();
  y.reset();
  ui_.Frame();
  panel_.options.treeView = true;
  z->SetValue(30, false);
  ui_.Frame();
  EXPECT_FALSE(ui_.Drawn("group:Z"));
  EXPECT_FALSE(ui_.Drawn("value:Z.x"));
  EXPECT_TRUE(ui_.Drawn("value:B.z"));
  EXPECT_EQ(1 + 1 + 1 + 4 + 1 + 1, QuorlanPanelTestAccess::TreeLines(panel_))
      << "B and B.z, Panel and its four, Solver and Solver.Steps";

  ui_.Click("reset-group:B");
  EXPECT_EQ(3, z->GetValue());
  EXPECT_EQ(1, writes_);
}

// The same through a real module's unload, with "Changed only" and the filter set from code
// while the flat list is shown, each in a frame of its own.
TEST_F(PanelTest, OptionsSetFromCodeAcrossAModuleUnloadShowOnlyTheLiving) {
  void* module = LoadDynamicLibrary(QUORLAN_UNLOADED_MODULE_PATH);
  ASSERT_NE(nullptr, module);
  ASSERT_TRUE(VEKUtDebugVariable::SetValue("Unloaded.Int", 11, false));
  count_.SetValue(6, false);
  panel_.options.treeView = true;
  panel_.SetAllGroupsOpen(true);
  ui_.Frame();
  ui_.Frame();
  ASSERT_TRUE(ui_.Drawn("value:Unloaded.Text"));

  panel_.options.treeView = false;
  panel_.options.changedOnly = true;
  ui_.Frame();
  EXPECT_EQ((std::vector<std::string>{"Panel.Count", "Unloaded.Int"}),
            QuorlanPanelTestAccess::ShownNames(panel_));
  ASSERT_TRUE(UnloadDynamicLibrary(module));
  panel_.SetFilter("panel.");
  ui_.Frame();
  panel_.options.changedOnly = false;
  panel_.SetFilter("");
  ui_.Frame();
  panel_.options.treeView = true;
  ui_.Frame();
  EXPECT_FALSE(ui_.Drawn("group:Unloaded"));
  EXPECT_FALSE(ui_.Drawn("value:Unloaded.Int"));
  EXPECT_TRUE(ui_.Drawn("value:Solver.Steps"));
  EXPECT_EQ(7, QuorlanPanelTestAccess::TreeLines(panel_)) << "Panel and its four, Solver and one";

  ui_.Click("reset-shown");
  EXPECT_EQ(5, count_.GetValue());
  EXPECT_EQ(1, writes_);
}

TEST_F(PanelTest, ANullFilterIsTheEmptyOne) {
  const std::vector<std::string> all = {"Panel.Count", "Panel.Flag", "Panel.Label", "Panel.Scale",
                                        "Solver.Steps"};
  panel_.SetFilter(nullptr);
  ui_.Frame();
  EXPECT_EQ(all, QuorlanPanelTestAccess::ShownNames(panel_));
  panel_.SetFilter("steps");
  ui_.Frame();
  panel_.SetFilter(nullptr);
  ui_.Frame();
  EXPECT_EQ(all, QuorlanPanelTestAccess::ShownNames(panel_));
}

}  // namespace
