// The step that every typed variable's constructor ends with, in one place.
#ifndef VEK_UT_DECLARATION_H
#define VEK_UT_DECLARATION_H

#include "NOXUnicodeString.h"

class VEKUtDebugVariable;

// Registers `variable`, declared as `name`, and copies the value text stored under the name into
// `stored`. Returns whether there was one. Never throws: when memory runs out the variable stays
// unregistered, as a refused duplicate does, and starts at its default. A variable whose name
// could not even be copied (its name is not `name`) is not registered under the wrong one.
bool VEKUtRegisterAndLookUp(VEKUtDebugVariable& variable, const NOXUnicodeString& name,
                            NOXUnicodeString& stored);

#endif  // VEK_UT_DECLARATION_H
