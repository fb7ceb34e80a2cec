#include "store/VEKUtStoredValues.h"

#include <new>
#include <string>
#include <string_view>

#include "NOXIDOMDocument_var.h"
#include "NOXIDOMElement_var.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXOfficialVariable.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeXMLParser.h"
#include "VEKUtDebugVariable.h"
#include "format/VEKUtStoredFileFormat.h"
#include "format/VEKUtValueText.h"
#include "registry/VEKUtRegistry.h"
#include "store/VEKUtOverrides.h"
#include "store/VEKUtSaveBatch.h"
#include "store/VEKUtStorageRecord.h"
#include "store/VEKUtStoredValueTable.h"
#include "store/VEKUtStoredValuesTestAccess.h"
#include "store/VEKUtXmlNames.h"

namespace {

// Plain flags, false from the moment the library is mapped: no code has to run for them.
bool gLoaded = false;
bool gTesting = false;

// On Windows the framework copies the environment's wide text to answer, which can throw
// std::bad_alloc; every caller contains it, as this runs inside the static constructors of the
// declaring modules.
bool InDevelopmentStage() { return NOXDevelopmentStage(0) != 0; }

// The file that the load found but could not read: it could not be parsed, the system failed
// to read it, memory ran out, or it is larger than any stored-value file. It may still hold what
// the user stored, maybe by hand, so it is kept beside as "<file>.bad" before the first save
// replaces it. Built on first use: the start-up read may run before this file's own objects
// exist.
struct VEKUtUnreadableFile {
  bool pending = false;   // a file waits to be kept aside
  bool tooLarge = false;  // renamed rather than copied: a copy would read it whole
  NOXUnicodeString path;  // empty when memory ran out before even the path was built
};

VEKUtUnreadableFile& UnreadableFile() {
  static VEKUtUnreadableFile unreadable;
  return unreadable;
}

void RememberUnreadableFile(const NOXUnicodeString* path, bool tooLarge) {
  VEKUtUnreadableFile& unreadable = UnreadableFile();
  unreadable.pending = true;
  unreadable.tooLarge = tooLarge;
  try {
    if (path != nullptr) unreadable.path = *path;
  } catch (const std::bad_alloc&) {
    // An empty path stands for whatever the normal file's path is at the save.
  }
}

// Keeps the unreadable file aside when `path`, about to be replaced, is the one. Returns whether
// the save may go on: not when the file is still there and could not be kept, since replacing it
// would lose what it holds.
bool KeepUnreadableFile(const NOXUnicodeString& path, int& systemError) {
  VEKUtUnreadableFile& unreadable = UnreadableFile();
  if (!unreadable.pending || gTesting) return true;
  if (!unreadable.path.IsEmpty() && unreadable.path != path) return true;
  NOXUnicodeString aside(path);
  aside += ".bad";
  using VEKMpeByteFile::Result;
  // Copied rather than renamed: the path may be a symbolic link, which must stay a link so that
  // the save replaces its target. Renamed when it is too large to copy or the copy fails.
  std::string bytes;
  Result read = Result::kTooLarge;
  if (!unreadable.tooLarge) read = VEKMpeByteFile::ReadRegularFile(path, bytes);
  bool kept =
      read == Result::kNotFound || read == Result::kNotRegularFile ||
      (read == Result::kOk && VEKMpeByteFile::ReplaceWithBytes(aside, bytes) == Result::kOk);
  if (!kept) {
    const Result moved = VEKMpeByteFile::MoveReplacing(path, aside, &systemError);
    kept = moved == Result::kOk || moved == Result::kNotFound;
  }
  if (kept) {
    unreadable = VEKUtUnreadableFile();
    RecordKeptAside();
  }
  return kept;
}

// Reads every element into the table and counts the values taken. Returns false at the first
// step that fails (memory ran out): the caller then drops what was read, so a start never uses
// part of the file.
bool ReadElements(const NOXIDOMElement_var& root, int& valuesRead) {
  const VEKUtXmlNames& names = GetXmlNames();
  const std::string_view wanted[3] = {names.name.View(), names.value.View(),
                                      names.isDefault.View()};
  NOXIDOMNodeList_var elements;
  unsigned int length = 0;
  if (root.GetElementsByTagName(names.variable, elements) < 0 || elements.GetLength(length) < 0) {
    return false;
  }
  // One node handle for the whole walk: the list points it at each node in turn.
  NOXIDOMNode_var node;
  for (unsigned int i = 0; i < length; ++i) {
    if (elements.Item(i, node) < 0) return false;
    NOXIDOMElement_var element(node);
    if (element.IsNull()) continue;
    // An absent attribute reads as an empty text. The texts are read where the document holds
    // them, and only those of a value not at its default are copied.
    std::string_view texts[3];
    if (element.ViewAttributes(wanted, texts, 3) < 0) return false;
    // A value at its default is left out, so that a default changed in the code takes effect.
    if (ReadsAsDefault(texts[2])) continue;
    try {
      StoreValueText(NOXUnicodeString(texts[0]), NOXUnicodeString(texts[1]));
      ++valuesRead;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  return true;
}

// Reads the file at `path` into the table, which is empty before the one load of a process.
void ReadStoredFile(const NOXUnicodeString& path) {
  NOXIDOMElement_var root;
  NOXUnicodeString error;
  const long status =
      VEKMpeXMLParser::LoadXmlFile(path, root, error, 0, VEKMpeXMLParser::DEFAULT_PROCESS_XINCLUDE);
  if (status == VEKMpeXMLParser::STATUS_NOT_FOUND ||
      status == VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE ||
      status == VEKMpeXMLParser::STATUS_INVALID_ARGUMENT) {
    // Nothing there to read, or to lose: a save creates the file or writes nothing.
    RecordRead(status == VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE
                   ? QuorlanStartupRead::kNotRegularFile
                   : QuorlanStartupRead::kNoFile);
    return;
  }
  int valuesRead = 0;
  if (status >= 0 && !root.IsNull() && ReadElements(root, valuesRead)) {
    RecordRead(QuorlanStartupRead::kRead, valuesRead);
    return;
  }
  ClearValueTexts();
  RememberUnreadableFile(&path, status == VEKMpeXMLParser::STATUS_TOO_LARGE);
  RecordUnread(status, error);
}

// Sets the attribute to `text`, or to what XML 1.0 can carry of it: the names, tooltips and
// files that code declares are written as they are as far as XML allows, and a text value that
// it cannot carry is only ever a default, never read back.
bool SetCarried(NOXIDOMElement_var& element, const NOXUnicodeString& name,
                const NOXUnicodeString& text) {
  const std::string_view view = text.View();
  if (CanCarryText(view)) return element.SetAttribute(name, text) >= 0;
  return element.SetAttribute(name, NOXUnicodeString(CarriedText(view))) >= 0;
}

// Appends the variable's element to `root`; false when any step fails.
bool AppendVariable(const NOXIDOMDocument_var& document, NOXIDOMElement_var& root,
                    VEKUtDebugVariable& variable) {
  const VEKUtXmlNames& names = GetXmlNames();
  NOXUnicodeString value = variable.GetValueString();
  bool isDefault = variable.IsDefault();
  WriteOverriddenAsSaved(variable.GetName(), value, isDefault);
  NOXIDOMElement_var element;
  document.CreateElement(names.variable, element);
  return !element.IsNull() && SetCarried(element, names.name, variable.GetName()) &&
         SetCarried(element, names.toolTip, variable.GetToolTip()) &&
         SetCarried(element, names.value, value) &&
         element.SetAttribute(names.isDefault, IsDefaultText(isDefault)) >= 0 &&
         SetCarried(element, names.file, variable.GetFile()) &&
         element.SetAttribute(names.line, FormatInt(variable.GetLine())) >= 0 &&
         root.AppendChild(element) >= 0;
}

// Writes the file from the registry, whole or not at all: a document that lacks an element or
// an attribute would lose a value at the next start.
void Save() {
  if (!InDevelopmentStage()) {
    RecordNotWritten(QuorlanSaveResult::kNotDevelopmentStage);
    return;
  }
  NOXUnicodeString path = GetStoreFilePath();
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  long status =
      VEKMpeXMLParser::CreateDOMDocumentAndChildElement(document, GetXmlNames().root, root);
  // The names are the library's own, so only memory can be missing for the document.
  const bool built = status >= 0 && !document.IsNull() && !root.IsNull() &&
                     ForEachRegistered([&document, &root](VEKUtDebugVariable& variable) {
                       return AppendVariable(document, root, variable);
                     });
  if (!built) {
    RecordNotWritten(QuorlanSaveResult::kOutOfMemory);
    return;
  }
  int systemError = 0;
  if (!KeepUnreadableFile(path, systemError)) {
    RecordNotWritten(path.IsEmpty() ? QuorlanSaveResult::kNoSettingPath
                                    : QuorlanSaveResult::kUnreadableFileNotKept,
                     systemError);
    return;
  }
  NOXUnicodeString error;
  status = VEKMpeXMLParser::WriteDOMNodeToFile(document, path, error, &systemError);
  RecordWrite(status, systemError, path);
}

}  // namespace

bool IsTestingMode() { return gTesting; }

NOXUnicodeString GetStoreFilePath() {
  NOXUnicodeString path;
  BuildUserSettingFilePath(gTesting ? kVEKUtTestingFileName : kVEKUtStoredFileName, path);
  return path;
}

void LoadStoredValues() {
  // The loaded flag first: every variable's construction comes here, and once the file is read
  // the development stage no longer matters to the load.
  if (gLoaded) return;
  try {
    if (!InDevelopmentStage()) return;
  } catch (const std::bad_alloc&) {
    return;  // not read: the next lookup asks again
  }
  // Set before reading: a file that is absent or cannot be read is not tried again.
  gLoaded = true;
  try {
    ReadStoredFile(GetStoreFilePath());
  } catch (const std::bad_alloc&) {
    // Out of memory before the read could begin or finish: nothing is read, and the file is
    // treated like one that could not be read.
    try {
      ClearValueTexts();
    } catch (const std::bad_alloc&) {
      // The table was never built, so it holds nothing.
    }
    RememberUnreadableFile(nullptr, false);
    RecordReadKeptBack(QuorlanStartupRead::kOutOfMemory);
  }
}

bool LookupStoredValue(const NOXUnicodeString& name, NOXUnicodeString& value) {
  // Asked first, so that one answer serves the lookup and the load: nothing between the two
  // could change the environment, and every variable's construction comes here.
  try {
    if (!InDevelopmentStage()) return false;
  } catch (const std::bad_alloc&) {
    // The stage could not be asked: the variable starts at its default, and the value that the
    // file may hold for it is kept aside before a save could replace it.
    KeepStoredFileBeforeNextSave();
    return false;
  }
  LoadStoredValues();
  try {
    return FindValueText(name, value);
  } catch (const std::bad_alloc&) {
    KeepStoredFileBeforeNextSave();
    return false;  // the variable starts at its default
  }
}

void KeepStoredFileBeforeNextSave() {
  if (gTesting) return;  // the testing file is never read, so it holds nothing to lose
  if (UnreadableFile().pending) return;
  RememberUnreadableFile(nullptr, false);
  RecordReadKeptBack(QuorlanStartupRead::kOutOfMemory);
}

void SaveDebugVariables() {
  // Inside a batch the write waits for the last batch to close.
  if (DeferSaveToBatch()) return;
  try {
    Save();
  } catch (const std::bad_alloc&) {
    // Nothing was written: the earlier file stays, and the next save writes every value.
    RecordNotWritten(QuorlanSaveResult::kOutOfMemory);
  }
}

void VEKUtDebugVariable::SetTesting() {
  // A module-wide object that could not be built for want of memory holds nothing to drop or
  // to reset; the switch of mode is made all the same.
  // Resetting every variable changes the overridden ones otherwise.
  ForgetOverrides();
  if (!gTesting) {
    gTesting = true;
    if (!gLoaded) RecordRead(QuorlanStartupRead::kTestingMode);
    gLoaded = true;
    try {
      ClearValueTexts();
    } catch (const std::bad_alloc&) {
    }
  }
  try {
    ForEachRegistered([](VEKUtDebugVariable& variable) {
      variable.ResetValue(false);
      return true;
    });
  } catch (const std::bad_alloc&) {
  }
}

void VEKUtStoredValuesTestAccess::Reset() {
  ClearValueTexts();
  ForgetOverrides();
  gLoaded = false;
  gTesting = false;
  UnreadableFile() = VEKUtUnreadableFile();
  ClearStorageRecord();
}
