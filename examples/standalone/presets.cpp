// The README's presets example, compiled: the solver's tuning written to a preset and brought
// back from it.
#include <QuorlanPresets.h>
#include <VEKUtDebugVariableDeclare.h>

#include <cstdio>
#include <string>

VEK_DEBUG_VARIABLE(Int, gSteps, "Solver.Steps", "Steps per frame", 4);
VEK_DEBUG_VARIABLE(Double, gTolerance, "Solver.Tolerance", "Convergence tolerance", 1e-6);
VEK_DEBUG_VARIABLE(Bool, gShowEdges, "Mesh.ShowEdges", "Draw the edges of the mesh", false);

// snippet-begin presets
// presets_example FILE
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  gSteps = 16;
  gTolerance = 1e-3;
  gShowEdges = true;
  std::string error;  // "Solver" holds Solver.Steps and Solver.Tolerance, not Mesh.ShowEdges
  if (!QuorlanWritePreset(argv[1], QuorlanPresetSelection::kPrefix, "Solver", &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  gSteps.ResetValue(false);
  gTolerance.ResetValue(false);
  QuorlanPresetResult preset = QuorlanApplyPreset(argv[1], /*save=*/true);  // one save
  if (!preset.read) {
    std::fprintf(stderr, "%s\n", preset.error.c_str());
    return 1;
  }
  std::printf("%zu applied, %zu unknown, %zu refused: %d steps, tolerance %g\n",
              preset.applied.size(), preset.unknown.size(), preset.refused.size(),
              gSteps.GetValue(), gTolerance.GetValue());
  return 0;
}
// snippet-end presets
