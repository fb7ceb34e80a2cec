// The panel's state in Dear ImGui's settings file: written by the context, read back by a new
// one, whether the panel is made before the settings are loaded or drawn first after.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PanelTest.h"

namespace {

// One frame of `panel` in the current context.
void DrawFrame(QuorlanPanel& panel) {
  ImGui::NewFrame();
  panel.ShowDebugVariables();
  ImGui::Render();
}

ImGuiContext* MakeCurrentContext() {
  return QuorlanPanelTestAccess::CreateHeadlessContext(ImVec2(900, 640));
}

TEST_F(PanelTest, PinsOpenGroupsAndTogglesComeBackInANewContext) {
  ui_.Click("pin:Panel.Scale");
  ui_.Click("tree");
  ui_.Click("group:Solver");
  std::string saved = ImGui::SaveIniSettingsToMemory();
  ImGuiContext* first = ImGui::GetCurrentContext();

  ImGuiContext* second = MakeCurrentContext();
  {
    QuorlanPanel restored;  // made in the context, so in its settings before they are loaded
    ImGui::LoadIniSettingsFromMemory(saved.c_str());
    DrawFrame(restored);
    EXPECT_TRUE(restored.IsPinned("Panel.Scale"));
    EXPECT_FALSE(restored.IsPinned("Panel.Count"));
    EXPECT_TRUE(restored.options.treeView);
    EXPECT_EQ((std::vector<std::string>{"Solver.Steps"}),
              QuorlanPanelTestAccess::TreeNames(restored))
        << "Solver open, the pinned group and Panel closed";
  }
  ImGui::DestroyContext(second);
  ImGui::SetCurrentContext(first);
}

// The usual application: a settings file read in the first NewFrame, a panel made in a frame
// after, the file written when the context ends, and the panel outliving the context.
TEST_F(PanelTest, APanelFirstDrawnAfterTheFileWasReadReadsItsSectionAndWritesItBack) {
  const std::string ini = File("imgui.ini").string();
  std::ofstream(ini) << "[Window][Debug##Default]\nPos=60,60\n\n"
                        "[QuorlanPanel][Panel]\nTree=0\nChangedOnly=0\nPin=Solver.Steps\n\n";
  ImGuiContext* first = ImGui::GetCurrentContext();
  ImGuiContext* second = MakeCurrentContext();
  ImGui::GetIO().IniFilename = ini.c_str();
  ImGui::NewFrame();
  ImGui::Render();
  QuorlanPanel late;
  DrawFrame(late);
  DrawFrame(late);  // a new window draws its table from its second frame on
  EXPECT_TRUE(late.IsPinned("Solver.Steps"));
  EXPECT_EQ("Solver.Steps", QuorlanPanelTestAccess::RowNames(late).at(0));
  late.SetPinned("Panel.Flag", true);
  DrawFrame(late);
  ImGui::DestroyContext(second);
  ImGui::SetCurrentContext(first);

  std::stringstream written;
  written << std::ifstream(ini).rdbuf();
  EXPECT_NE(std::string::npos, written.str().find("Pin=Panel.Flag\nPin=Solver.Steps\n"))
      << written.str();
  DrawFrame(late);  // the panel in the fixture's context now, with the other one gone
}

}  // namespace
