// The README's example, compiled: declaring, reading and changing debug variables.
#include <QuorlanVersion.h>

#include <cstdio>

#include "reacting.h"
#include "solver.h"

// snippet-begin declare
#include <VEKUtDebugVariableDeclare.h>

VEK_DEBUG_VARIABLE(Bool, gShowEdges, "Mesh.ShowEdges", "Draw the edges of the mesh", false);
VEK_DEBUG_VARIABLE(Double, gRelaxation, "Solver.Relaxation", "Under-relaxation factor", 0.7);

void OnUserInput() {
  gShowEdges = true;                                                 // changed and saved
  gRelaxation.SetValueString("0.5", true);                           // from text, saved
  VEKUtDebugVariable::SetValue("Solver.MaxIterations", 300, false);  // by name, in memory only
  int n = 0;
  VEKUtDebugVariable::GetValue("Solver.MaxIterations", n);  // false for a wrong name or type
}
// snippet-end declare

int main() {
  std::printf("Quorlan %s: %s declared in %s\n", QUORLAN_VERSION,
              gMaxIterations.GetName().ConvertToChar(),
              gMaxIterations.GetLocation().ConvertToChar());
  std::printf("before: %d iterations, edges %s\n", Solve(), gShowEdges ? "on" : "off");
  OnUserInput();
  std::printf("after: %d iterations, edges %s, relaxation %s\n", Solve(), gShowEdges ? "on" : "off",
              gRelaxation.GetValueString().ConvertToChar());
  ShowReactions();
  return 0;
}
