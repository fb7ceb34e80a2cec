#include "store/VEKUtStorageRecord.h"

#include <ctime>
#include <new>
#include <string>

#include "NOXOfficialVariable.h"
#include "NOXTextView.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeXMLParser.h"
#include "store/VEKUtStoredValues.h"

namespace {

// Built on first use, as the start-up read may run before this file's own objects exist.
QuorlanStorageStatus& GetRecord() {
  static QuorlanStorageStatus record;
  return record;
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
  QuorlanStorageStatus& record = GetRecord();
  record.read = read;
  record.valuesRead = valuesRead;
  record.readError = error;  // a copy shares the text: no allocation
}

void RecordReadKeptBack(QuorlanStartupRead reason) {
  QuorlanStorageStatus& record = GetRecord();
  if (!IsKeptBack(record.read)) record.read = reason;
  record.keptAside = false;
}

void RecordKeptAside() { GetRecord().keptAside = true; }

void RecordWritten() {
  QuorlanStorageStatus& record = GetRecord();
  record.save = QuorlanSaveResult::kWritten;
  record.saveError = NOXUnicodeString();
  record.writtenAt = static_cast<std::int64_t>(std::time(nullptr));
}

void RecordNotWritten(QuorlanSaveResult result, int systemError) {
  QuorlanStorageStatus& record = GetRecord();
  record.save = result;
  record.saveError = NOXUnicodeString();
  if (systemError == 0) return;
  try {
    record.saveError = NOXTextOf(VEKMpeByteFile::DescribeSystemError(systemError));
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

void ClearStorageRecord() { GetRecord() = QuorlanStorageStatus(); }

QuorlanStorageStatus QuorlanGetStorageStatus() {
  QuorlanStorageStatus status = GetRecord();  // the texts are shared, not copied
  status.directory = NOXUnicodeString();
  status.file = NOXUnicodeString();
  try {
    Locate(status);
  } catch (const std::bad_alloc&) {
    status.directory = NOXUnicodeString();
    status.file = NOXUnicodeString();
  }
  status.testing = IsTestingMode();
  return status;
}
