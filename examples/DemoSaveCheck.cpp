#include "DemoSaveCheck.h"

#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

#include "DemoPlatform.h"
#include "NOXOfficialVariable.h"
#include "NOXUnicodeString.h"

namespace {

// The file's format as the README documents it: the demonstration reads the file as any program
// beside the library would, with an XML reader of its own.
constexpr char kStoredFileName[] = "VEKUtDebugVariables.xml";
constexpr char kEveryVariable[] = "//VEKUtDebugVariable";

// The library skips a value marked default when it reads the file: "IsDefault" "true" or "1".
bool MarkedDefault(const std::string& isDefault) { return isDefault == "true" || isDefault == "1"; }

// The stored text of the last element named `name`, as the library reads it, or nothing.
bool ReadStored(const std::filesystem::path& file, const std::string& name, std::string& value,
                std::string& isDefault) {
  pugi::xml_document document;
  if (!document.load_file(file.c_str())) return false;
  bool found = false;
  for (pugi::xpath_node node : document.select_nodes(kEveryVariable)) {
    if (name != node.node().attribute("Name").value()) continue;
    value = node.node().attribute("Value").value();
    isDefault = node.node().attribute("IsDefault").value();
    found = true;
  }
  return found;
}

// Why nothing could be written into `directory`, or "" when nothing stands in the way.
std::string WhyNotWritable(const std::filesystem::path& directory) {
  std::error_code error;
  const std::string shown = directory.u8string();
  if (!std::filesystem::exists(directory, error)) {
    return "the settings directory " + shown + " does not exist; create it";
  }
  if (!std::filesystem::is_directory(directory, error)) {
    return "NOXUserSettingPath names " + shown + ", which is not a directory";
  }
  std::string reason = DemoWhyNotWritable(shown);
  if (!reason.empty()) return "the settings directory " + shown + " is not writable: " + reason;
  return std::string();
}

}  // namespace

std::string DemoStoredFile(std::string& why) {
  const char* directory = NOXGetOfficialVariable("NOXUserSettingPath");
  if (directory == nullptr || *directory == '\0') {
    why = "NOXUserSettingPath is not set, so there is no settings directory";
    return std::string();
  }
  if (NOXDevelopmentStage(0) == 0) {
    why = "the development stage is off (NOXDevelopmentStage is 0, false, no or off)";
    return std::string();
  }
  // The file in that directory, joined with the platform's separator.
  return (std::filesystem::u8path(directory) / kStoredFileName).u8string();
}

std::string DemoCheckSaved(VEKUtDebugVariable& variable) {
  std::string why;
  const std::string shown = DemoStoredFile(why);
  if (shown.empty()) return "not saved: " + why;
  const std::filesystem::path file = std::filesystem::u8path(shown);
  std::string value;
  std::string isDefault;
  if (ReadStored(file, variable.GetName().ConvertToChar(), value, isDefault) &&
      value == variable.GetValueString().ConvertToChar() &&
      MarkedDefault(isDefault) == variable.IsDefault()) {
    return "saved in " + shown;
  }
  why = WhyNotWritable(file.parent_path());
  if (why.empty()) why = shown + " does not hold the new value (it could not be written)";
  return "not saved: " + why;
}
