// The module-wide objects, in their order of construction. They are destroyed in the reverse
// order when the library is unloaded: the registry first, the stored-value table last, so the
// table exists whenever the start-up read or a variable's lookup needs it.
#include "module/VEKUtModuleObjects.h"

#include "store/VEKUtStoredValues.h"

namespace {

// Reads the stored-value file while the library loads, before any module that declares
// variables is initialised. It needs the table and the names above it, not the registry.
struct VEKUtStartUpLoader {
  VEKUtStartUpLoader() { LoadStoredValues(); }
};

VEKUtStoredValueTable gStoredValueTable;
const VEKUtXmlNames gXmlNames{"VEKUtDebugVariables",
                              "VEKUtDebugVariable",
                              "Name",
                              "ToolTip",
                              "Value",
                              "IsDefault",
                              "File",
                              "Line"};
const VEKUtStartUpLoader gStartUpLoader;
VEKUtRegistry gRegistry;

}  // namespace

VEKUtStoredValueTable& GetStoredValueTable() { return gStoredValueTable; }
const VEKUtXmlNames& GetXmlNames() { return gXmlNames; }
VEKUtRegistry& GetRegistry() { return gRegistry; }
