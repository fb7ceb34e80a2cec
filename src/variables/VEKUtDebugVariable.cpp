#include "VEKUtDebugVariable.h"

#include <new>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "VEKUtChangeNotice.h"
#include "VEKUtDeclaration.h"
#include "VEKUtMessage.h"
#include "format/VEKUtValueText.h"
#include "registry/VEKUtRegistry.h"
#include "store/VEKUtStoredValues.h"

namespace {

// The file text to keep: the variables of one source file come one after the other with equal
// __FILE__ texts, each built anew by its caller, so each keeps the first one's shared copy
// instead of a text of its own. Like every operation of the library, one thread at a time.
const NOXUnicodeString& ShareFileText(const NOXUnicodeString& file) {
  static NOXUnicodeString last;
  if (last != file) last = file;
  return last;
}

// Registers `variable` under its name. Returns false only when memory ran out and the name is
// not registered at all; a name taken by another variable is the refused duplicate.
bool AddToRegistry(VEKUtDebugVariable& variable) {
  bool added = false;
  try {
    added = AddRegistered(variable.GetName(), variable);
  } catch (const std::bad_alloc&) {
    return VEKUtDebugVariable::GetByName(variable.GetName()) != nullptr;
  }
  if (!added) {
    try {
      // The first variable keeps the name. The report is built and dropped, as the library
      // shows and logs nothing of its own.
      BuildMessage("Duplicate debug variable {0}", variable.GetName());
    } catch (const std::bad_alloc&) {
    }
  }
  return true;
}

}  // namespace

VEKUtDebugVariable::VEKUtDebugVariable(const NOXUnicodeString& name,
                                       const NOXUnicodeString& toolTip,
                                       const NOXUnicodeString& file, int line)
    : line_(line) {
  // Copied in the body, so that running out of memory leaves texts short instead of throwing out
  // of a static constructor, which would end the process. Such a variable is not registered.
  try {
    name_ = name;
    toolTip_ = toolTip != "" ? toolTip : name;
    file_ = ShareFileText(file);
  } catch (const std::bad_alloc&) {
  }
}

VEKUtDebugVariable::~VEKUtDebugVariable() { Unregister(); }

bool RegisterAndLookUp(VEKUtDebugVariable& variable, const NOXUnicodeString& name,
                       NOXUnicodeString& stored) {
  // A variable left out of the registry for want of memory is left out of every save too: what
  // the file holds for it is kept aside before the next save.
  if (variable.GetName() != name) {
    KeepStoredFileBeforeNextSave();
    return false;
  }
  if (!AddToRegistry(variable)) KeepStoredFileBeforeNextSave();
  return LookupStoredValue(name, stored);
}

VEKUtDebugVariableBool* VEKUtDebugVariable::ToDbgBool() { return nullptr; }
VEKUtDebugVariableInt* VEKUtDebugVariable::ToDbgInt() { return nullptr; }
VEKUtDebugVariableDouble* VEKUtDebugVariable::ToDbgDouble() { return nullptr; }
VEKUtDebugVariableString* VEKUtDebugVariable::ToDbgString() { return nullptr; }

// Out of memory leaves this variable unregistered, as a refused duplicate is.
void VEKUtDebugVariable::Register() { AddToRegistry(*this); }

void VEKUtDebugVariable::RegisterAndAdoptStoredValue() {
  try {
    RegisterAndAdopt(*this, name_);
  } catch (const std::bad_alloc&) {
    // A derived SetValueString may copy the text; running out of memory there keeps the default.
  }
}

// A value at its default shows the default; any other value hides it from the base class.
NOXUnicodeString VEKUtDebugVariable::GetDefaultValueString() const {
  return IsDefault() ? GetValueString() : NOXUnicodeString();
}

bool VEKUtDebugVariable::HasDefaultValueString() const { return IsDefault(); }

void VEKUtDebugVariable::ReportChange(bool save) {
  if (save) SaveDebugVariables();
  VEKUtNotifyChange(*this);
}

void VEKUtDebugVariable::Unregister() {
  try {
    RemoveRegistered(name_, *this);
  } catch (const std::bad_alloc&) {
    // A registry that could not be built holds no entry to remove.
  }
}

std::uint64_t VEKUtDebugVariable::GetRegistryVersion() { return RegistryVersion(); }

VEKUtDebugVariable* VEKUtDebugVariable::GetByName(const NOXUnicodeString& name) {
  try {
    return FindRegistered(name);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void VEKUtDebugVariable::GetAll(NOXListPtrVEKUtDebugVariable& list) {
  try {
    ForEachRegistered([&list](VEKUtDebugVariable& variable) {
      list.Append(&variable);
      return true;
    });
  } catch (const std::bad_alloc&) {
    // The list ends where memory ran out.
  }
}

const NOXUnicodeString& VEKUtDebugVariable::GetName() { return name_; }

const NOXUnicodeString& VEKUtDebugVariable::GetToolTip() { return toolTip_; }

NOXUnicodeString VEKUtDebugVariable::GetFile() const { return file_; }

int VEKUtDebugVariable::GetLine() const { return line_; }

NOXUnicodeString VEKUtDebugVariable::GetLocation() const {
  return BuildMessage("{0}, line {1}", file_, FormatInt(line_));
}
