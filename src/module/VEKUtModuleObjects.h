// The library's module-wide objects, reached through functions so that no code depends on the
// order in which translation units are initialised. They are defined together, in their order of
// construction, in VEKUtModuleObjects.cpp. An object that memory did not suffice for while the
// library loaded is built at its first use instead: until it can be, its function throws
// std::bad_alloc, which the library's entry points contain like any other.
#ifndef VEK_UT_MODULE_OBJECTS_H
#define VEK_UT_MODULE_OBJECTS_H

#include "NOXUnicodeString.h"
#include "containers/VEKUtSortedMap.h"

class VEKUtDebugVariable;

// Variable name to the value text that the stored-value file held for it.
using VEKUtStoredValueTable = VEKUtSortedMap<NOXUnicodeString, NOXUnicodeString>;
// Variable name to the variable registered under it; the variables are not owned.
using VEKUtRegistry = VEKUtSortedMap<NOXUnicodeString, VEKUtDebugVariable*>;

VEKUtStoredValueTable& GetStoredValueTable();
VEKUtRegistry& GetRegistry();

// The names of the stored-value file's elements and attributes.
struct VEKUtXmlNames {
  NOXUnicodeString root;       // "VEKUtDebugVariables"
  NOXUnicodeString variable;   // "VEKUtDebugVariable"
  NOXUnicodeString name;       // "Name"
  NOXUnicodeString toolTip;    // "ToolTip"
  NOXUnicodeString value;      // "Value"
  NOXUnicodeString isDefault;  // "IsDefault"
  NOXUnicodeString file;       // "File"
  NOXUnicodeString line;       // "Line"
};
const VEKUtXmlNames& GetXmlNames();

#endif  // VEK_UT_MODULE_OBJECTS_H
