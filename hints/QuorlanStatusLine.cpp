/*
 * Turns a storage status into one line of words and the full path that goes with it. The location
 * is settled first, because without a file there is nothing to say about saving; then the last
 * save's result picks the wording. The line and the path are worked out separately from the same
 * status, so their cases have to agree.
 */
#include "QuorlanStatusLine.h"

#include <string_view>

namespace {

// ".../" and the last part of `path`, which is what tells one file from another in a narrow
// window; the whole path is in the line's tooltip.
std::string Short(std::string_view path) {
  // Both kinds of slash count as separators, and a path with neither is returned whole, without
  // the dots.
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos) return std::string(path);
  return ".../" + std::string(path.substr(slash + 1));
}

// Whole units are rounded down, so 119 seconds reads "1 min ago". A negative age, from a clock
// that was set back, reads "just now".
std::string Ago(std::int64_t seconds) {
  if (seconds < 1) return "just now";
  if (seconds < 60) return std::to_string(seconds) + " s ago";
  if (seconds < 3600) return std::to_string(seconds / 60) + " min ago";
  return std::to_string(seconds / 3600) + " h ago";
}

std::string NotSaved(const QuorlanStorageStatus& status) {
  // The directory is named in full: it is the thing to create.
  if (status.save == QuorlanSaveResult::kMissingDirectory) {
    return "Not saved: " + std::string(status.directory.ConvertToChar()) + " does not exist";
  }
  // The general description comes first, and the detail in brackets is added only when the status
  // carries one.
  std::string line = std::string("Not saved: ") + QuorlanDescribeSaveResult(status.save);
  if (status.saveError != "") line += std::string(" (") + status.saveError.ConvertToChar() + ")";
  return line;
}

std::string FileLine(const QuorlanStorageStatus& status, std::int64_t now) {
  const std::string file = Short(status.file.ConvertToChar());
  switch (status.save) {
    case QuorlanSaveResult::kWritten:
      return "Saved to " + file + " " + Ago(now - status.writtenAt);
    case QuorlanSaveResult::kNone:
      if (status.read == QuorlanStartupRead::kRead) {
        return "Kept in " + file + ": " + std::to_string(status.valuesRead) +
               " values read at start-up, nothing saved since";
      }
      return "Kept in " + file + ": nothing saved yet";
    // Any result other than written or none is worded as a failure, so a new enum value lands here
    // unless it gets its own case.
    default:
      return NotSaved(status);
  }
}

}  // namespace

std::string QuorlanStatusLine(const QuorlanStorageStatus& status, std::int64_t now) {
  switch (status.location) {
    case QuorlanStorageLocation::kNoSettingPath:
      return "Not kept: NOXUserSettingPath is unset or empty";
    case QuorlanStorageLocation::kNotDevelopmentStage:
      return "Not kept: the development stage is off";
    case QuorlanStorageLocation::kFile:
      break;
  }
  // Reached only for the file location, as the other two have returned above.
  const std::string line = FileLine(status, now);
  return status.testing ? "Testing mode. " + line : line;
}

std::string QuorlanStatusPath(const QuorlanStorageStatus& status) {
  if (status.location != QuorlanStorageLocation::kFile) return std::string();
  // Matches NotSaved, which names the directory instead of the file in this one case.
  if (status.save == QuorlanSaveResult::kMissingDirectory) return status.directory.ConvertToChar();
  return status.file.ConvertToChar();
}
