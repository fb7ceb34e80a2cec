#include "registry/VEKUtRegistry.h"

#include <memory>

namespace {

// Counts the entries and departures, from zero when the library is mapped: no code has to run
// for it before the first variable registers.
std::uint64_t gVersion = 0;

}  // namespace

VEKUtDebugVariable* FindRegistered(const NOXUnicodeString& name) {
  VEKUtRegistryMap& registry = GetRegistry();
  const VEKUtRegistryMap::Iterator found = registry.Locate(name);
  return found != registry.End() ? found->value : nullptr;
}

bool AddRegistered(const NOXUnicodeString& name, VEKUtDebugVariable& variable) {
  // Held until the registry has taken it: an insert that runs out of memory or finds the name
  // taken leaves it ours.
  std::unique_ptr<VEKUtRegistryMap::Entry> entry(new VEKUtRegistryMap::Entry{name, &variable});
  if (GetRegistry().Insert(entry.get()).IsAtEnd()) return false;
  static_cast<void>(entry.release());
  ++gVersion;
  return true;
}

// The entry found is erased where it stands, without a second search.
void RemoveRegistered(const NOXUnicodeString& name, const VEKUtDebugVariable& variable) {
  VEKUtRegistryMap& registry = GetRegistry();
  const VEKUtRegistryMap::Iterator found = registry.Locate(name);
  if (found != registry.End() && found->value == &variable) {
    registry.EraseAt(found);
    ++gVersion;
  }
}

std::uint64_t RegistryVersion() { return gVersion; }

bool VisitRegistered(bool (*visit)(VEKUtDebugVariable& variable, void* context), void* context) {
  VEKUtRegistryMap& registry = GetRegistry();
  for (auto it = registry.Begin(); it != registry.End(); ++it) {
    if (!visit(*it->value, context)) return false;
  }
  return true;
}
