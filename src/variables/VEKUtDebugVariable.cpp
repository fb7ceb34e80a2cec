#include "VEKUtDebugVariable.h"

#include "NOXListPtrVEKUtDebugVariable.h"
#include "VEKUtMessage.h"
#include "module/VEKUtModuleObjects.h"

namespace {

// Where `name` stands in the registry, at its end when nobody registered it: one search.
VEKUtRegistry::Iterator Locate(const NOXUnicodeString& name) {
  VEKUtRegistry& registry = GetRegistry();
  VEKUtRegistry::Position position(registry);
  registry.Find(name, &position);
  return VEKUtRegistry::Iterator(position, &registry);
}

// The variable registered under `name`, or null.
VEKUtDebugVariable* FindRegistered(const NOXUnicodeString& name) {
  const VEKUtRegistry::Iterator found = Locate(name);
  return found != GetRegistry().End() ? found->value : nullptr;
}

}  // namespace

VEKUtDebugVariable::VEKUtDebugVariable(const NOXUnicodeString& name,
                                       const NOXUnicodeString& toolTip,
                                       const NOXUnicodeString& file, int line)
    : name_(name), toolTip_(toolTip != "" ? toolTip : name), file_(file), line_(line) {}

VEKUtDebugVariable::~VEKUtDebugVariable() { Unregister(); }

VEKUtDebugVariableBool* VEKUtDebugVariable::ToDbgBool() { return nullptr; }
VEKUtDebugVariableInt* VEKUtDebugVariable::ToDbgInt() { return nullptr; }
VEKUtDebugVariableDouble* VEKUtDebugVariable::ToDbgDouble() { return nullptr; }
VEKUtDebugVariableString* VEKUtDebugVariable::ToDbgString() { return nullptr; }

void VEKUtDebugVariable::Register() {
  auto* entry = new VEKUtRegistry::Entry{name_, this};
  if (GetRegistry().Insert(entry).IsAtEnd()) {
    // The name is taken: the first variable keeps it. The report is built and dropped, as the
    // library shows and logs nothing of its own.
    delete entry;
    BuildMessage("Duplicate debug variable {0}", name_);
  }
}

void VEKUtDebugVariable::Unregister() {
  // Only this variable's own entry goes: a refused namesake must not take the registered one's
  // entry with it, or the next save would drop that variable's stored value. The entry found
  // is erased where it stands, without a second search.
  VEKUtRegistry& registry = GetRegistry();
  const VEKUtRegistry::Iterator found = Locate(name_);
  if (found != registry.End() && found->value == this) registry.EraseAt(found);
}

VEKUtDebugVariable* VEKUtDebugVariable::GetByName(const NOXUnicodeString& name) {
  return FindRegistered(name);
}

void VEKUtDebugVariable::GetAll(NOXListPtrVEKUtDebugVariable& list) {
  VEKUtRegistry& registry = GetRegistry();
  for (auto it = registry.Begin(); it != registry.End(); ++it) list.Append(it->value);
}

const NOXUnicodeString& VEKUtDebugVariable::GetName() { return name_; }

const NOXUnicodeString& VEKUtDebugVariable::GetToolTip() { return toolTip_; }

NOXUnicodeString VEKUtDebugVariable::GetFile() const { return file_; }

int VEKUtDebugVariable::GetLine() const { return line_; }

NOXUnicodeString VEKUtDebugVariable::GetLocation() const {
  return BuildMessage("{0}, line {1}", file_, FormatInt(line_));
}
