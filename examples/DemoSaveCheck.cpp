#include "DemoSaveCheck.h"

#include <filesystem>
#include <system_error>

#include "QuorlanStorageStatus.h"

namespace {

std::string Text(const NOXUnicodeString& text) {
  return std::string(text.ConvertToChar(), static_cast<size_t>(text.GetLengthInByte()));
}

// The library's reason with the system's own words beside it, when it gave any.
std::string WithSystemText(const std::string& reason, const QuorlanStorageStatus& status) {
  if (status.saveError.IsEmpty()) return reason;
  return reason + ": " + Text(status.saveError);
}

// Why the last save wrote nothing, in the demonstration's words where they say more.
std::string WhyNotSaved(const QuorlanStorageStatus& status) {
  const std::string directory = Text(status.directory);
  switch (status.save) {
    case QuorlanSaveResult::kNotDevelopmentStage:
    case QuorlanSaveResult::kNoSettingPath: {
      std::string why;
      DemoStoredFile(why);
      return why;
    }
    case QuorlanSaveResult::kMissingDirectory: {
      // A path through a file fails as a missing directory does on Windows; the words differ.
      std::error_code error;
      const std::filesystem::path path = std::filesystem::u8path(directory);
      if (std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error)) {
        return "NOXUserSettingPath names " + directory + ", which is not a directory";
      }
      return "the settings directory " + directory + " does not exist; create it";
    }
    case QuorlanSaveResult::kPermissionDenied:
    case QuorlanSaveResult::kReadOnlyFileSystem:
      return WithSystemText("the settings directory " + directory + " is not writable", status);
    default:
      return WithSystemText(QuorlanDescribeSaveResult(status.save), status);
  }
}

}  // namespace

std::string DemoStoredFile(std::string& why) {
  const QuorlanStorageStatus status = QuorlanGetStorageStatus();
  switch (status.location) {
    case QuorlanStorageLocation::kFile:
      return Text(status.file);
    case QuorlanStorageLocation::kNoSettingPath:
      why = "NOXUserSettingPath is not set, so there is no settings directory";
      break;
    case QuorlanStorageLocation::kNotDevelopmentStage:
      why = "the development stage is off (NOXDevelopmentStage is 0, false, no or off)";
      break;
  }
  return std::string();
}

std::string DemoCheckSaved() {
  const QuorlanStorageStatus status = QuorlanGetStorageStatus();
  if (status.save == QuorlanSaveResult::kWritten) return "saved in " + Text(status.file);
  return "not saved: " + WhyNotSaved(status);
}
