#include "store/VEKUtStorageRecord.h"

#include <ctime>
#include <new>
#include <string>

#include "NOXOfficialVariable.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeXMLParser.h"
#include "store/VEKUtStoredValues.h"

namespace {

// The record but its texts: plain values, set before any code runs, as the start-up read may
// record before this file's objects are built. A save outside the development stage, which every
// saved change of an application makes there, then costs a store or two.
struct VEKUtStorageFacts {
  QuorlanStartupRead read;
  int valuesRead;
  bool keptAside;
  QuorlanSaveResult save;
  std::int64_t writtenAt;
  bool hasSaveError;  // the texts hold a save error to clear
};
constexpr VEKUtStorageFacts kNoFacts = {QuorlanStartupRead::kNotYet, 0, false,
                                        QuorlanSaveResult::kNone,    0, false};
VEKUtStorageFacts gFacts = kNoFacts;

struct VEKUtStorageTexts {
  NOXUnicodeString readError;
  NOXUnicodeString saveError;
};

// Built on first use, for the same reason.
VEKUtStorageTexts& GetTexts() {
  static VEKUtStorageTexts texts;
  return texts;
}

bool IsKeptBack(QuorlanStartupRead read) {
  return read == QuorlanStartupRead::kUnparsable || read == QuorlanStartupRead::kSystemFailed ||
         read == QuorlanStartupRead::kOutOfMemory || read == QuorlanStartupRead::kTooLarge;
}

// Where the file lies now; the stage and the path are asked afresh, as the environment may have
// changed since the last save.
void Locate(QuorlanStorageStatus& status) {
  status.location = QuorlanStorageLocation::kNotDevelopmentStage;
  if (NOXDevelopmentStage(0) == 0) return;
  const char* directory = NOXGetOfficialVariable("NOXUserSettingPath");
  if (directory == nullptr || *directory == '\0') {
    status.location = QuorlanStorageLocation::kNoSettingPath;
    return;
  }
  status.location = QuorlanStorageLocation::kFile;
  status.directory = directory;
  status.file = GetStoreFilePath();
}

// Why a file that is there could not be used.
QuorlanStartupRead ClassifyUnread(long status) {
  switch (status) {
    case VEKMpeXMLParser::STATUS_TOO_LARGE:
      return QuorlanStartupRead::kTooLarge;
    case VEKMpeXMLParser::STATUS_IO_ERROR:
      return QuorlanStartupRead::kSystemFailed;
    case VEKMpeXMLParser::STATUS_PARSE_ERROR:
      return QuorlanStartupRead::kUnparsable;
    default:
      return QuorlanStartupRead::kOutOfMemory;
  }
}

}  // namespace

void RecordRead(QuorlanStartupRead read, int valuesRead, const NOXUnicodeString& error) {
  gFacts.read = read;
  gFacts.valuesRead = valuesRead;
  GetTexts().readError = error;  // a copy shares the text: no allocation
}

void RecordReadKeptBack(QuorlanStartupRead reason) {
  if (!IsKeptBack(gFacts.read)) gFacts.read = reason;
  gFacts.keptAside = false;
}

void RecordKeptAside() { gFacts.keptAside = true; }

void RecordWritten() {
  RecordNotWritten(QuorlanSaveResult::kWritten);
  gFacts.writtenAt = static_cast<std::int64_t>(std::time(nullptr));
}

void RecordNotWritten(QuorlanSaveResult result, int systemError) {
  gFacts.save = result;
  if (gFacts.hasSaveError) {
    GetTexts().saveError = NOXUnicodeString();
    gFacts.hasSaveError = false;
  }
  if (systemError == 0) return;
  try {
    GetTexts().saveError = NOXUnicodeString(VEKMpeByteFile::DescribeSystemError(systemError));
    gFacts.hasSaveError = true;
  } catch (const std::bad_alloc&) {
    // The kind of the failure says enough.
  }
}

void RecordWrite(long status, int systemError, const NOXUnicodeString& path) {
  switch (status) {
    case VEKMpeXMLParser::STATUS_OK:
      RecordWritten();
      return;
    case VEKMpeXMLParser::STATUS_INVALID_ARGUMENT:
      RecordNotWritten(path.IsEmpty() ? QuorlanSaveResult::kNoSettingPath
                                      : QuorlanSaveResult::kSystemError);
      return;
    case VEKMpeXMLParser::STATUS_NOT_FOUND:
      RecordNotWritten(QuorlanSaveResult::kMissingDirectory, systemError);
      return;
    case VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE:
      RecordNotWritten(QuorlanSaveResult::kNotRegularFile, systemError);
      return;
    case VEKMpeXMLParser::STATUS_OUT_OF_MEMORY:
      RecordNotWritten(QuorlanSaveResult::kOutOfMemory, systemError);
      return;
    default:
      RecordNotWritten(ClassifySaveFailure(systemError), systemError);
  }
}

void RecordUnread(long status, const NOXUnicodeString& error) {
  RecordRead(ClassifyUnread(status), 0, error);
}

void ClearStorageRecord() {
  gFacts = kNoFacts;
  GetTexts() = VEKUtStorageTexts();
}

QuorlanStorageStatus QuorlanGetStorageStatus() {
  QuorlanStorageStatus status;
  status.read = gFacts.read;
  status.valuesRead = gFacts.valuesRead;
  status.keptAside = gFacts.keptAside;
  status.save = gFacts.save;
  status.writtenAt = gFacts.writtenAt;
  status.readError = GetTexts().readError;  // the texts are shared, not copied
  status.saveError = GetTexts().saveError;
  try {
    Locate(status);
  } catch (const std::bad_alloc&) {
    status.directory = NOXUnicodeString();
    status.file = NOXUnicodeString();
  }
  status.testing = IsTestingMode();
  return status;
}
