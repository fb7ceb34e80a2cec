// VEK_DEBUG_VARIABLE: declares a debug variable as a static object with the source file and line
// of the declaration filled in.
//
//   #include "VEKUtDebugVariableDeclare.h"
//
//   VEK_DEBUG_VARIABLE(Bool, gShowEdges, "Mesh.ShowEdges", "Draw the edges of the mesh", false);
//   VEK_DEBUG_VARIABLE(Int, gMaxIterations, "Solver.MaxIterations", "Iteration cap", 100);
//
//   if (gShowEdges) drawEdges();
//
// `Type` is Bool, Int, Double or String. The macro adds nothing to the classes it names; it only
// saves writing __FILE__ and __LINE__.
#ifndef VEK_UT_DEBUG_VARIABLE_DECLARE_H
#define VEK_UT_DEBUG_VARIABLE_DECLARE_H

#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

#define VEK_DEBUG_VARIABLE(Type, object, name, toolTip, defaultValue) \
  static VEKUtDebugVariable##Type object(name, toolTip, defaultValue, __FILE__, __LINE__)

#endif  // VEK_UT_DEBUG_VARIABLE_DECLARE_H
