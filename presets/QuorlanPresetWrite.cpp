// Writing presets, and where they are kept.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "NOXOfficialVariable.h"
#include "QuorlanPresets.h"
#include "VEKUtDebugVariable.h"

namespace {

// "Solver" holds "Solver" itself and what continues it after a dot; a prefix that ends with a dot
// holds what continues it. The same rule as quorlan-vars' export.
bool IsUnderPrefix(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.size() == prefix.size() || prefix.empty()) return true;
  return prefix.back() == '.' || name[prefix.size()] == '.';
}

bool IsSelected(VEKUtDebugVariable& variable, QuorlanPresetSelection selection,
                const std::string& prefix) {
  switch (selection) {
    case QuorlanPresetSelection::kChanged:
      return !variable.IsDefault();
    case QuorlanPresetSelection::kAll:
      return true;
    case QuorlanPresetSelection::kPrefix:
      return IsUnderPrefix(variable.GetName().ToStdString(), prefix);
  }
  return false;
}

// The element as a save writes it, its attributes in the same order.
void AppendVariable(pugi::xml_node& root, VEKUtDebugVariable& variable) {
  pugi::xml_node element = root.append_child("VEKUtDebugVariable");
  element.append_attribute("Name") = variable.GetName().ToStdString().c_str();
  element.append_attribute("ToolTip") = variable.GetToolTip().ToStdString().c_str();
  element.append_attribute("Value") = variable.GetValueString().ToStdString().c_str();
  element.append_attribute("IsDefault") = variable.IsDefault() ? "true" : "false";
  element.append_attribute("File") = variable.GetFile().ToStdString().c_str();
  element.append_attribute("Line") = variable.GetLine();
}

// The document goes to a temporary file that then replaces `path`, so that a reader, or a full
// disc, never meets half a preset.
bool SaveWhole(const pugi::xml_document& document, const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);  // as a save lays it out
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (!renamed) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

bool WritePreset(const std::string& path, QuorlanPresetSelection selection,
                 const std::string& prefix) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("VEKUtDebugVariables");
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  for (int i = 1; i <= all.Size(); ++i) {
    if (IsSelected(*all[i], selection, prefix)) AppendVariable(root, *all[i]);
  }
  return SaveWhole(document, std::filesystem::u8path(path));
}

}  // namespace

bool QuorlanWritePreset(const std::string& path, QuorlanPresetSelection selection,
                        const std::string& prefix, std::string* error) {
  bool written = false;
  try {
    written = WritePreset(path, selection, prefix);
    if (!written && error != nullptr) *error = "cannot write the preset \"" + path + "\"";
  } catch (const std::exception&) {  // memory, as a rule
    written = false;
    try {
      if (error != nullptr) error->assign("out of memory while writing a preset");
    } catch (const std::exception&) {
      // No message then: the result says it all.
    }
  }
  return written;
}

std::string QuorlanPresetDirectory() {
  try {
    const char* settings = NOXGetOfficialVariable("NOXUserSettingPath");
    if (settings == nullptr || *settings == '\0') return std::string();
    return (std::filesystem::u8path(settings) / "presets").u8string();
  } catch (const std::exception&) {
    return std::string();
  }
}

std::vector<std::string> QuorlanListPresets(const std::string& directory) {
  std::vector<std::string> names;
  try {
    std::error_code failed;
    for (std::filesystem::directory_iterator entry(std::filesystem::u8path(directory), failed), end;
         !failed && entry != end; entry.increment(failed)) {
      const std::filesystem::path& path = entry->path();
      std::error_code notRegular;
      if (path.extension() != ".xml" || !entry->is_regular_file(notRegular)) continue;
      names.push_back(path.stem().u8string());
    }
    std::sort(names.begin(), names.end());
  } catch (const std::exception&) {
    names.clear();
  }
  return names;
}
