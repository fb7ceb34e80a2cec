// A module of the demonstration application: it imports Quorlan and declares its debug variables
// as static objects, the way every module of the host application does.
#include "VEKUtDebugVariableDeclare.h"

VEK_DEBUG_VARIABLE(Bool, gShowEdges, "Demo.Mesh.ShowEdges", "Draw the edges of the mesh", false);
VEK_DEBUG_VARIABLE(Int, gRefinement, "Demo.Mesh.Refinement", "Levels of mesh refinement", 2);
VEK_DEBUG_VARIABLE(Int, gMaxIterations, "Demo.Solver.MaxIterations",
                   "Iterations before the solver gives up", 100);
VEK_DEBUG_VARIABLE(Double, gRelaxation, "Demo.Solver.Relaxation", "Under-relaxation factor", 0.7);
VEK_DEBUG_VARIABLE(Double, gTolerance, "Demo.Solver.Tolerance", "Residual that counts as converged",
                   1e-6);
VEK_DEBUG_VARIABLE(String, gDumpDirectory, "Demo.Output.DumpDirectory",
                   "Where intermediate results are written", "dumps");
VEK_DEBUG_VARIABLE(Bool, gTrace, "Demo.Output.Trace", "", false);
