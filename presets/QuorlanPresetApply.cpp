// Applying presets: each element of the file to the registered variable of its name.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "QuorlanPresets.h"
#include "QuorlanSaveBatch.h"
#include "VEKUtDebugVariable.h"

namespace {

// Where `offset` lies in `text`, as "LINE:COLUMN", both from 1, the column in bytes.
std::string LineAndColumn(const std::string& text, std::ptrdiff_t offset) {
  size_t end = std::min(text.size(), static_cast<size_t>(std::max<std::ptrdiff_t>(offset, 0)));
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(end - lineStart + 1);
}

bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Parses `text` into `document`; an empty text on success, else the message.
std::string Parse(const std::string& path, const std::string& text, pugi::xml_document& document) {
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    return "\"" + path + "\":" + LineAndColumn(text, parsed.offset) + ": " + parsed.description();
  }
  if (std::strcmp(document.document_element().name(), "VEKUtDebugVariables") != 0) {
    return "\"" + path + "\" is not a stored-value file: its root is not VEKUtDebugVariables";
  }
  return std::string();
}

// The library's own reading of IsDefault: only these two mean the element is at its default.
bool IsDefaultElement(const pugi::xml_node& element) {
  const char* text = element.attribute("IsDefault").value();
  return std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0;
}

void ApplyElement(const pugi::xml_node& element, bool save, QuorlanPresetResult& result) {
  const std::string name = element.attribute("Name").value();
  VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(name.c_str());
  if (variable == nullptr) {
    result.unknown.push_back(name);
    return;
  }
  if (IsDefaultElement(element)) {
    variable->ResetValue(save);
    result.applied.push_back(name);
    return;
  }
  const pugi::xml_attribute value = element.attribute("Value");
  if (value && variable->TrySetValueString(value.value(), save)) {
    result.applied.push_back(name);
  } else {
    result.refused.push_back(name);
  }
}

void ApplyPreset(const std::string& path, bool save, QuorlanPresetResult& result) {
  std::string text;
  if (!ReadWhole(path, text)) {
    result.error = "cannot read the preset \"" + path + "\"";
    return;
  }
  pugi::xml_document document;
  result.error = Parse(path, text, document);
  if (!result.error.empty()) return;
  result.read = true;
  // One write of the stored-value file for the whole preset, when the last change is made.
  std::optional<QuorlanSaveBatch> batch;
  if (save) batch.emplace();
  for (const pugi::xml_node& element : document.document_element().children("VEKUtDebugVariable")) {
    ApplyElement(element, save, result);
  }
}

}  // namespace

QuorlanPresetResult QuorlanApplyPreset(const std::string& path, bool save) {
  QuorlanPresetResult result;
  try {
    ApplyPreset(path, save, result);
  } catch (const std::exception&) {  // memory, as a rule; what was set stays set
    result.read = false;
    try {
      result.error = "out of memory while applying the preset";
    } catch (const std::exception&) {
      result.error.clear();  // the result says it all
    }
  }
  return result;
}
