#include "store/VEKUtOverrides.h"

#include <vector>

namespace {

struct VEKUtOverride {
  NOXUnicodeString name;
  NOXUnicodeString saved;
  bool savedDefault;
  NOXUnicodeString current;
};

// A plain pointer, null from the moment the library is mapped: a save may run in a static
// constructor or destructor of a declaring module, before or after any object here would live.
// The table exists only while an override does; a few overrides come from a command line, so a
// search from the front is all it needs.
std::vector<VEKUtOverride>* gOverrides = nullptr;

void DropTableWhenEmpty() noexcept {
  if (gOverrides != nullptr && gOverrides->empty()) {
    delete gOverrides;
    gOverrides = nullptr;
  }
}

}  // namespace

void RememberOverride(const NOXUnicodeString& name, const NOXUnicodeString& saved,
                      bool savedDefault, const NOXUnicodeString& current) {
  if (gOverrides == nullptr) gOverrides = new std::vector<VEKUtOverride>();
  for (VEKUtOverride& entry : *gOverrides) {
    if (entry.name == name) {
      entry.current = current;  // copying a text never allocates: long ones share their block
      return;
    }
  }
  try {
    gOverrides->push_back(VEKUtOverride{name, saved, savedDefault, current});
  } catch (...) {
    DropTableWhenEmpty();
    throw;
  }
}

void WriteOverriddenAsSaved(const NOXUnicodeString& name, NOXUnicodeString& value,
                            bool& isDefault) noexcept {
  if (gOverrides == nullptr) return;
  for (auto entry = gOverrides->begin(); entry != gOverrides->end(); ++entry) {
    if (entry->name != name) continue;
    if (entry->current == value) {
      value = entry->saved;
      isDefault = entry->savedDefault;
    } else {
      gOverrides->erase(entry);
      DropTableWhenEmpty();
    }
    return;
  }
}

void ForgetOverrides() noexcept {
  delete gOverrides;
  gOverrides = nullptr;
}
