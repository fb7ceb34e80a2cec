// The registry: variable name to the variable registered under it, in name order; the variables
// are not owned. The map is a module-wide object, defined in its place in the module frame; the
// variables and the store reach it only through the functions below. Each may throw
// std::bad_alloc, also when the registry could not be built while the library loaded; the
// callers contain it.
#ifndef VEK_UT_REGISTRY_H
#define VEK_UT_REGISTRY_H

#include "NOXUnicodeString.h"
#include "containers/VEKUtSortedMap.h"
#include "store/VEKUtStoredValues.h"

class VEKUtDebugVariable;

using VEKUtRegistryMap = VEKUtSortedMap<NOXUnicodeString, VEKUtDebugVariable*>;

// The module-wide registry. For the module frame, which defines it, and VEKUtRegistry.cpp.
VEKUtRegistryMap& GetRegistry();

// The variable registered under `name`, or null.
VEKUtDebugVariable* FindRegistered(const NOXUnicodeString& name);

// Registers `variable` under `name` and returns true; returns false, changing nothing, when the
// name is taken: the first variable keeps it.
bool AddRegistered(const NOXUnicodeString& name, VEKUtDebugVariable& variable);

// Removes the entry under `name` when it is `variable`'s own: a refused namesake must not take
// the registered variable's entry with it.
void RemoveRegistered(const NOXUnicodeString& name, const VEKUtDebugVariable& variable);

// The walk in name order, VisitRegistered, is declared by the store, which needs it for the save
// and the testing mode (store/VEKUtStoredValues.h), and defined in VEKUtRegistry.cpp.

#endif  // VEK_UT_REGISTRY_H
