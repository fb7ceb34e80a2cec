// The module-wide objects, defined here together in their order of construction: the
// stored-value table, the eight XML name texts, the start-up loader, the registry and the
// subscriptions. They are destroyed in the reverse order when the library is unloaded: the
// subscriptions first, then the registry, the
// stored-value table last, so the table exists whenever the start-up read or a variable's lookup
// needs it. Each is reached through a function that the folder using it declares, so that no code
// depends on the order in which translation units are initialised; this frame only defines them.
#include <new>
#include <optional>

#include "format/VEKUtStoredFileFormat.h"
#include "registry/VEKUtRegistry.h"
#include "store/VEKUtStoredValueTable.h"
#include "store/VEKUtStoredValues.h"
#include "store/VEKUtXmlNames.h"
#include "variables/VEKUtSubscriptionTable.h"

namespace {

// One module-wide object, built in its place in the order. When memory runs out while the
// library loads, an exception out of a static constructor would end the process; the object is
// then built at its first use instead, and that use fails until it can be. It is destroyed in
// its place in the order all the same.
template <typename T>
class VEKUtModuleObject {
 public:
  using Build = void (*)(std::optional<T>&);
  explicit VEKUtModuleObject(Build build) : build_(build) {
    try {
      build_(object_);
    } catch (const std::bad_alloc&) {
    }
  }
  T& Get() {
    if (!object_) build_(object_);
    return *object_;
  }

 private:
  Build build_;
  std::optional<T> object_;
};

// Reads the stored-value file while the library loads, before any module that declares
// variables is initialised. It needs the table and the names above it, not the registry.
struct VEKUtStartUpLoader {
  VEKUtStartUpLoader() { LoadStoredValues(); }
};

VEKUtModuleObject<VEKUtStoredValueTable> gStoredValueTable(
    [](std::optional<VEKUtStoredValueTable>& table) { table.emplace(); });
VEKUtModuleObject<VEKUtXmlNames> gXmlNames([](std::optional<VEKUtXmlNames>& names) {
  names.emplace(VEKUtXmlNames{kVEKUtRootElement, kVEKUtVariableElement, kVEKUtNameAttribute,
                              kVEKUtToolTipAttribute, kVEKUtValueAttribute,
                              kVEKUtIsDefaultAttribute, kVEKUtFileAttribute, kVEKUtLineAttribute});
});
const VEKUtStartUpLoader gStartUpLoader;
VEKUtModuleObject<VEKUtRegistryMap> gRegistry([](std::optional<VEKUtRegistryMap>& registry) {
  registry.emplace();
});
VEKUtModuleObject<VEKUtSubscriptionTable> gSubscriptions(
    [](std::optional<VEKUtSubscriptionTable>& table) { table.emplace(); });

}  // namespace

VEKUtStoredValueTable& GetStoredValueTable() { return gStoredValueTable.Get(); }
const VEKUtXmlNames& GetXmlNames() { return gXmlNames.Get(); }
VEKUtRegistryMap& GetRegistry() { return gRegistry.Get(); }
VEKUtSubscriptionTable& GetSubscriptionTable() { return gSubscriptions.Get(); }
