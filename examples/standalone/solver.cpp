#include "solver.h"

// snippet-begin define
VEKUtDebugVariableInt gMaxIterations("Solver.MaxIterations", "Iteration cap", 100, __FILE__,
                                     __LINE__);
// snippet-end define

int Solve() {
  int iterations = 0;
  while (iterations < gMaxIterations) ++iterations;  // a plain read
  return iterations;
}
