// The solver of the example: one debug variable shared by every file that includes this header.
#ifndef QUORLAN_EXAMPLE_SOLVER_H
#define QUORLAN_EXAMPLE_SOLVER_H

#include <VEKUtDebugVariableInt.h>

// snippet-begin extern
extern VEKUtDebugVariableInt gMaxIterations;  // defined once, in solver.cpp
// snippet-end extern

// Runs the solver's loop; returns the iterations it made.
int Solve();

#endif  // QUORLAN_EXAMPLE_SOLVER_H
