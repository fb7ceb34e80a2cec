// A module whose variables sort after every other one of the panel's tests, so that a view kept
// from before its unload points past the end of the listing after it.
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

static VEKUtDebugVariableInt gUnloadedInt("Unloaded.Int", "Declared by a module", 10, __FILE__,
                                          __LINE__);
static VEKUtDebugVariableString gUnloadedText("Unloaded.Text", "", "module", __FILE__, __LINE__);
