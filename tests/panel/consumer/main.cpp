// A few headless frames of the panel over one variable, which keeps its value.
#include <cstdio>

#include "QuorlanPanel.h"
#include "VEKUtDebugVariableInt.h"

int main() {
  VEKUtDebugVariableInt count("Consumer.Count", "", 3, __FILE__, __LINE__);
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(640, 480);
  // With no file name Dear ImGui neither reads nor writes its settings file, so each run starts
  // alike.
  io.IniFilename = nullptr;
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Getting the pixels builds the font atlas, which NewFrame needs and a renderer would otherwise
  // have asked for.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  QuorlanPanel panel;
  panel.SetHint("Consumer.Count", QuorlanPanelHint::Range(0, 9));
  for (int frame = 0; frame < 3; ++frame) {
    ImGui::NewFrame();
    panel.ShowDebugVariables();
    ImGui::Render();
  }
  ImGui::DestroyContext();
  std::printf("panel %d\n", count.GetValue());
  return 0;
}
