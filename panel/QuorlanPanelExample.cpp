// The README's integration example, compiled with the panel so that it stays true.
#include "QuorlanPanel.h"

void DrawDebugTools() {
  static QuorlanPanel panel;  // one state object for the application's life
  static bool open = true;
  static bool hinted = false;
  if (!hinted) {
    QuorlanSetHint("Solver.MaxIterations", QuorlanHint::Range(1, 1000, 5));
    QuorlanSetHint("Mesh.Mode", QuorlanHint::IntChoices({{0, "points"}, {1, "edges"}}));
    QuorlanSetHint("View.Background", QuorlanHint::Color());      // "#1e2a38"
    QuorlanSetHint("View.Camera", QuorlanHint::Vector(3, 0.05));  // "0, 1.5, -4"
    hinted = true;
  }
  if (open) panel.ShowDebugVariables(&open);  // between ImGui::NewFrame() and ImGui::Render()
}
