// A module of the application: a shared library that imports Quorlan and declares its debug
// variables as static objects.
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

static VEKUtDebugVariableInt gModuleInt("Module.Int", "Declared by a module", 10, __FILE__,
                                        __LINE__);
static VEKUtDebugVariableString gModuleText("Module.Text", "", "module", __FILE__, __LINE__);
