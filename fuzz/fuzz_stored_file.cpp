// Arbitrary bytes as the stored-value file, through the library's own start-up read, the lookups
// of variables of every type, and one save to a second file that must read back to exactly the
// variables it was written from.
//
// What the load should hand out is worked out independently with pugixml: the elements named
// "VEKUtDebugVariable" anywhere below the one root, the first "Name", "Value" and "IsDefault" of
// each, those with "IsDefault" "true" or "1" skipped, the last of one name winning.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "NOXIDOMElement_var.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXIDOMNode_var.h"
#include "NOXListPtrVEKUtDebugVariable.h"
#include "NOXUnicodeString.h"
#include "VEKMpeXMLParser.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "format/VEKUtValueText.h"
#include "store/VEKUtStoredValues.h"
#include "store/VEKUtStoredValuesTestAccess.h"

namespace {

using Table = std::map<std::string, std::string>;

constexpr size_t kMaxNames = 6;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_stored_file: %s: '%s'\n", what, detail.c_str());
  std::abort();
}

std::string Text(const NOXUnicodeString& text) {
  return std::string(text.ConvertToChar(), static_cast<size_t>(text.GetLengthInByte()));
}

// The settings directories of the load and of the save, below one that goes when the process
// ends. On a memory file system where there is one: every save flushes its file to disk.
class Directories {
 public:
  Directories() {
    base_ = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
    std::random_device random;
    base_ /= "quorlan-fuzz-" + std::to_string(random()) + std::to_string(random());
    std::filesystem::create_directories(GetLoad());
    std::filesystem::create_directories(GetSave());
  }
  Directories(const Directories&) = delete;
  Directories& operator=(const Directories&) = delete;
  ~Directories() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }

  std::filesystem::path GetLoad() const { return base_ / "load"; }
  std::filesystem::path GetSave() const { return base_ / "save"; }

 private:
  std::filesystem::path base_;
};

const Directories& GetDirectories() {
  static const Directories directories;
  return directories;
}

void PointAt(const std::filesystem::path& directory) {
  setenv("NOXUserSettingPath", directory.c_str(), 1);
}

pugi::xml_attribute FirstAttribute(pugi::xml_node element, const char* name) {
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    if (std::strcmp(a.name(), name) == 0) return a;
  }
  return pugi::xml_attribute();
}

Table ExpectedTable(const uint8_t* data, size_t size) {
  Table table;
  pugi::xml_document document;
  if (!document.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto)) return table;
  int roots = 0;
  for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element) ++roots;
  }
  if (roots != 1) return table;
  // Document order without recursion: the input may nest as deep as it likes.
  const pugi::xml_node top = document.document_element();
  for (pugi::xml_node n = top.first_child(); n;) {
    if (n.type() == pugi::node_element && std::strcmp(n.name(), "VEKUtDebugVariable") == 0) {
      const std::string isDefault = FirstAttribute(n, "IsDefault").value();
      if (isDefault != "true" && isDefault != "1") {
        table[FirstAttribute(n, "Name").value()] = FirstAttribute(n, "Value").value();
      }
    }
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != top && !n.next_sibling()) n = n.parent();
    n = n == top ? pugi::xml_node() : n.next_sibling();
  }
  return table;
}

// Names to declare: some the table holds, what the bytes show as a Name attribute (which may not
// survive parsing as it stands), and a few fixed ones.
std::vector<std::string> NamesToDeclare(const Table& expected, std::string_view bytes) {
  std::vector<std::string> names;
  for (const auto& entry : expected) {
    if (names.size() == kMaxNames / 2) break;
    names.push_back(entry.first);
  }
  for (size_t at = bytes.find("Name="); at != std::string_view::npos && names.size() < kMaxNames;
       at = bytes.find("Name=", at + 1)) {
    const size_t open = at + 5;
    if (open >= bytes.size()) break;
    const size_t close = bytes.find(bytes[open], open + 1);
    if (close == std::string_view::npos) break;
    // Names are declared as C strings: none holds a zero byte.
    const std::string_view name = bytes.substr(open + 1, close - open - 1);
    if (name.find('\0') == std::string_view::npos) names.emplace_back(name);
  }
  for (const char* fixed : {"I", "Name", ""}) names.emplace_back(fixed);
  return names;
}

void CheckLookup(const Table& expected, const std::string& name) {
  NOXUnicodeString value("untouched");
  const NOXUnicodeString key(name.data(), static_cast<int>(name.size()));
  const bool found = LookupStoredValue(key, value);
  const auto entry = expected.find(name);
  if (found != (entry != expected.end())) Fail("lookup found the wrong names", name);
  if (found ? Text(value) != entry->second : Text(value) != "untouched") {
    Fail("lookup gave the wrong text", name);
  }
}

bool SameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Each variable starts from the value the rules of its type make of the stored text.
void CheckAdopted(const Table& expected, const std::string& name, VEKUtDebugVariableBool& b,
                  VEKUtDebugVariableInt& i, VEKUtDebugVariableDouble& d,
                  VEKUtDebugVariableString& s) {
  const auto entry = expected.find(name);
  const bool stored = entry != expected.end();
  const std::string text = stored ? entry->second : "";
  const bool wantBool = stored && (text == "true" || text == "1")    ? true
                        : stored && (text == "false" || text == "0") ? false
                                                                     : true;
  const NOXUnicodeString number(text.data(), static_cast<int>(text.size()));
  int wantInt = 7;
  if (stored) number.ConvertToNum(&wantInt, "%d");
  double wantDouble = 0.5;
  if (stored) number.ConvertToNum(&wantDouble, "%le");
  if (b.GetValue() != wantBool) Fail("bool adopted the wrong value", name);
  if (i.GetValue() != wantInt) Fail("int adopted the wrong value", name);
  if (!SameDouble(d.GetValue(), wantDouble)) Fail("double adopted the wrong value", name);
  // A text that XML 1.0 cannot hold is refused like any text the type does not accept.
  const bool adopted = stored && CanCarryText(text);
  if (Text(s.GetValue()) != (adopted ? text : "default")) Fail("string adopted", name);
}

// What the save writes of a declared text: what XML 1.0 can hold of it.
std::string Written(const NOXUnicodeString& text) { return CarriedText(Text(text)); }

std::string Attribute(const NOXIDOMElement_var& element, const char* name) {
  NOXUnicodeString value("<absent>");
  element.GetAttribute(name, value);
  return Text(value);
}

// The saved file holds one element per registered variable, in the registry's order, with the
// variable's own texts.
void CheckSavedFile(const std::filesystem::path& file) {
  NOXIDOMElement_var root;
  NOXUnicodeString error;
  if (VEKMpeXMLParser::LoadXmlFile(file.c_str(), root, error, 0, 0) < 0) {
    Fail("the saved file does not load", Text(error));
  }
  NOXIDOMNodeList_var elements;
  root.GetElementsByTagName("VEKUtDebugVariable", elements);
  unsigned int length = 0;
  elements.GetLength(length);
  NOXListPtrVEKUtDebugVariable all(0);
  VEKUtDebugVariable::GetAll(all);
  if (static_cast<int>(length) != all.Size()) Fail("elements missing from the save", "");
  for (int position = 1; position <= all.Size(); ++position) {
    NOXIDOMNode_var node;
    elements.Item(static_cast<unsigned int>(position - 1), node);
    const NOXIDOMElement_var element(node);
    VEKUtDebugVariable& variable = *all[position];
    const std::string name = Text(variable.GetName());
    if (Attribute(element, "Name") != Written(variable.GetName()) ||
        Attribute(element, "ToolTip") != Written(variable.GetToolTip()) ||
        Attribute(element, "Value") != Written(variable.GetValueString()) ||
        Attribute(element, "IsDefault") != (variable.IsDefault() ? "true" : "false") ||
        Attribute(element, "File") != "fuzz.cpp" ||
        Attribute(element, "Line") != std::to_string(variable.GetLine())) {
      Fail("a saved element does not read back", name);
    }
  }
}

// Read back through the library itself, the save gives every changed variable its value text.
void CheckSavedValuesLoad(const std::filesystem::path& directory) {
  VEKUtStoredValuesTestAccess::Reset();
  PointAt(directory);
  NOXListPtrVEKUtDebugVariable all(0);
  VEKUtDebugVariable::GetAll(all);
  for (int position = 1; position <= all.Size(); ++position) {
    VEKUtDebugVariable& variable = *all[position];
    // A name that XML 1.0 cannot hold is written mended, so its value is not found under it.
    if (!CanCarryText(Text(variable.GetName()))) continue;
    NOXUnicodeString value;
    const bool found = LookupStoredValue(variable.GetName(), value);
    if (found == variable.IsDefault()) Fail("a saved value is lost", Text(variable.GetName()));
    if (found && value != variable.GetValueString()) {
      Fail("a saved value changed", Text(variable.GetName()));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("NOXDevelopmentStage", "1", 1);
  GetDirectories();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Directories& directories = GetDirectories();
  std::ofstream(directories.GetLoad() / "VEKUtDebugVariables.xml",
                std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  VEKUtStoredValuesTestAccess::Reset();
  PointAt(directories.GetLoad());
  LoadStoredValues();

  const Table expected = ExpectedTable(data, size);
  const std::vector<std::string> names =
      NamesToDeclare(expected, std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::unique_ptr<VEKUtDebugVariable>> variables;
  int line = 0;
  for (const std::string& name : names) {
    CheckLookup(expected, name);
    const NOXUnicodeString key(name.data(), static_cast<int>(name.size()));
    // One name, four types: only the first is registered; all of them adopt the stored text.
    auto b = std::make_unique<VEKUtDebugVariableBool>(key, "", true, "fuzz.cpp", ++line);
    auto i = std::make_unique<VEKUtDebugVariableInt>(key, "tip", 7, "fuzz.cpp", ++line);
    auto d = std::make_unique<VEKUtDebugVariableDouble>(key, "", 0.5, "fuzz.cpp", ++line);
    auto s = std::make_unique<VEKUtDebugVariableString>(key, "", "default", "fuzz.cpp", ++line);
    CheckAdopted(expected, name, *b, *i, *d, *s);
    variables.push_back(std::move(b));
    variables.push_back(std::move(i));
    variables.push_back(std::move(d));
    variables.push_back(std::move(s));
  }

  PointAt(directories.GetSave());
  SaveDebugVariables();
  CheckSavedFile(directories.GetSave() / "VEKUtDebugVariables.xml");
  CheckSavedValuesLoad(directories.GetSave());
  return 0;
}
