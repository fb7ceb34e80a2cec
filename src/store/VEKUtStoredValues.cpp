#include "store/VEKUtStoredValues.h"

#include <string>
#include <utility>

#include "NOXCom.h"
#include "NOXIDOMDocument_var.h"
#include "NOXIDOMElement_var.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXListPtrVEKUtDebugVariable.h"
#include "NOXOfficialVariable.h"
#include "VEKMpeXMLFile.h"
#include "VEKMpeXMLParser.h"
#include "VEKUtDebugVariable.h"
#include "VEKUtMessage.h"
#include "module/VEKUtModuleObjects.h"
#include "store/VEKUtStoredValuesTestAccess.h"

namespace {

// Plain flags, false from the moment the library is mapped: no code has to run for them.
bool gLoaded = false;
bool gTesting = false;

bool InDevelopmentStage() { return NOXDevelopmentStage(0) != 0; }

// The file that the load found but could not parse. It still holds what the user stored, maybe
// by hand, so it is kept beside as "<file>.bad" before the first save replaces it. Built on
// first use: the start-up read may run before this file's own objects exist.
NOXUnicodeString& UnreadableFile() {
  static NOXUnicodeString path;
  return path;
}

void KeepUnreadableFile(const NOXUnicodeString& path) {
  NOXUnicodeString& unreadable = UnreadableFile();
  if (unreadable.IsEmpty() || unreadable != path) return;
  NOXUnicodeString aside(path);
  aside += ".bad";
  // Copied rather than renamed: the path may be a symbolic link, which must stay a link so that
  // the save replaces its target. Renaming is left for when the copy cannot be written.
  std::string bytes;
  if (VEKMpeXMLFile::ReadRegularFile(path, bytes) != VEKMpeXMLFile::Result::kOk ||
      VEKMpeXMLFile::ReplaceWithBytes(aside, bytes) != VEKMpeXMLFile::Result::kOk) {
    VEKMpeXMLFile::MoveReplacing(path, aside);
  }
  unreadable = NOXUnicodeString();
}

// Takes both texts over: they move into the probe and from there into the entry, so a name
// read from the file is never copied.
void StoreValue(NOXUnicodeString name, NOXUnicodeString value) {
  VEKUtStoredValueTable& table = GetStoredValueTable();
  VEKUtStoredValueTable::Entry probe{std::move(name), std::move(value)};
  if (VEKUtStoredValueTable::Entry* entry = table.FindEntry(&probe)) {
    entry->value = std::move(probe.value);  // of several elements with one name, the last wins
  } else {
    table.Insert(new VEKUtStoredValueTable::Entry{std::move(probe.key), std::move(probe.value)});
  }
}

void ReadElements(const NOXIDOMElement_var& root) {
  const VEKUtXmlNames& names = GetXmlNames();
  NOXIDOMNodeList_var elements;
  root.GetElementsByTagName(names.variable, elements);
  if (elements.IsNull()) return;
  unsigned int length = 0;
  elements.GetLength(length);
  for (unsigned int i = 0; i < length; ++i) {
    NOXIDOMNode_var node;
    elements.Item(i, node);
    NOXIDOMElement_var element(node);
    if (element.IsNull()) continue;
    NOXUnicodeString name, value, isDefault;
    element.GetAttribute(names.name, name);
    element.GetAttribute(names.value, value);
    element.GetAttribute(names.isDefault, isDefault);
    // A value at its default is left out, so that a default changed in the code takes effect.
    if (isDefault == "true" || isDefault == "1") continue;
    StoreValue(std::move(name), std::move(value));
  }
}

void AppendVariable(const NOXIDOMDocument_var& document, NOXIDOMElement_var& root,
                    VEKUtDebugVariable& variable) {
  const VEKUtXmlNames& names = GetXmlNames();
  NOXIDOMElement_var element;
  document.CreateElement(names.variable, element);
  if (element.IsNull()) return;
  element.SetAttribute(names.name, variable.GetName());
  element.SetAttribute(names.toolTip, variable.GetToolTip());
  element.SetAttribute(names.value, variable.GetValueString());
  element.SetAttribute(names.isDefault, variable.IsDefault() ? "true" : "false");
  element.SetAttribute(names.file, variable.GetFile());
  element.SetAttribute(names.line, FormatInt(variable.GetLine()));
  root.AppendChild(element);
}

}  // namespace

std::int32_t BuildUserSettingFilePath(const NOXUnicodeString& fileName, NOXUnicodeString& path) {
  const char* directory = NOXGetOfficialVariable("NOXUserSettingPath");
  if (directory == nullptr || *directory == '\0') return E_FAIL;
  path = directory;
  path += VEKUtSettingPathSeparator();
  path += fileName;
  return 0;
}

NOXUnicodeString GetStoreFilePath() {
  NOXUnicodeString path;
  BuildUserSettingFilePath(gTesting ? "VEKUtDebugVariablesTesting.xml" : "VEKUtDebugVariables.xml",
                           path);
  return path;
}

void LoadStoredValues() {
  // The loaded flag first: every variable's construction comes here, and once the file is read
  // the development stage no longer matters to the load.
  if (gLoaded || !InDevelopmentStage()) return;
  // Set before reading: a file that is absent or cannot be read is not tried again.
  gLoaded = true;
  NOXUnicodeString path = GetStoreFilePath();
  NOXIDOMElement_var root;
  NOXUnicodeString error;
  long status = VEKMpeXMLParser::LoadXmlFile(path, root, error, 0,
                                             VEKMpeXMLParser::DEFAULT_PROCESS_XINCLUDE);
  if (status == VEKMpeXMLParser::STATUS_PARSE_ERROR) UnreadableFile() = path;
  if (status < 0 || root.IsNull()) return;
  ReadElements(root);
}

bool LookupStoredValue(const NOXUnicodeString& name, NOXUnicodeString& value) {
  LoadStoredValues();
  if (!InDevelopmentStage()) return false;
  VEKUtStoredValueTable& table = GetStoredValueTable();
  VEKUtStoredValueTable::Position position(table);
  table.Find(name, &position);
  VEKUtStoredValueTable::Iterator found(position, &table);
  if (found == table.End()) return false;
  value = found->value;
  return true;
}

void SaveDebugVariables() {
  if (!InDevelopmentStage()) return;
  NOXUnicodeString path = GetStoreFilePath();
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  long status =
      VEKMpeXMLParser::CreateDOMDocumentAndChildElement(document, GetXmlNames().root, root);
  if (status < 0 || document.IsNull() || root.IsNull()) return;
  NOXListPtrVEKUtDebugVariable all(0);
  VEKUtDebugVariable::GetAll(all);
  for (int i = 1; i <= all.Size(); ++i) {
    if (all[i] != nullptr) AppendVariable(document, root, *all[i]);
  }
  KeepUnreadableFile(path);
  NOXUnicodeString error;
  VEKMpeXMLParser::WriteDOMNodeToFile(document, path, error);
}

void VEKUtDebugVariable::SetTesting() {
  if (!gTesting) {
    GetStoredValueTable().Clear();
    gTesting = true;
    gLoaded = true;
  }
  VEKUtRegistry& registry = GetRegistry();
  for (auto it = registry.Begin(); it != registry.End(); ++it) it->value->ResetValue(false);
}

void VEKUtStoredValuesTestAccess::Reset() {
  GetStoredValueTable().Clear();
  gLoaded = false;
  gTesting = false;
  UnreadableFile() = NOXUnicodeString();
}
