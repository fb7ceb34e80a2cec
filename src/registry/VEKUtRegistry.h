// The registry: variable name to the variable registered under it, in name order; the variables
// are not owned. Its one home: the variables register, find and list through it, the store walks
// it for the save and the testing mode. The map is a module-wide object, defined in its place in
// the module frame. Each function may throw std::bad_alloc, also when the registry could not be
// built while the library loaded; the callers contain it.
#ifndef VEK_UT_REGISTRY_H
#define VEK_UT_REGISTRY_H

#include <cstdint>

#include "NOXUnicodeString.h"
#include "containers/VEKUtSortedMap.h"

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

// A number that changes whenever a variable enters or leaves the registry. Never throws.
std::uint64_t RegistryVersion();

// Calls `visit(variable)` for every registered variable in ascending name order, until a call
// returns false; returns false then, true when every call returned true.
bool VisitRegistered(bool (*visit)(VEKUtDebugVariable& variable, void* context), void* context);

// VisitRegistered with any callable that takes a VEKUtDebugVariable& and returns bool.
template <typename Visit>
bool ForEachRegistered(Visit visit) {
  return VisitRegistered([](VEKUtDebugVariable& variable,
                            void* context) { return (*static_cast<Visit*>(context))(variable); },
                         &visit);
}

#endif  // VEK_UT_REGISTRY_H
