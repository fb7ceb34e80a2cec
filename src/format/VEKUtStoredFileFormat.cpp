/*
 * Converts the default flag to and from text, and joins the settings directory with a file name.
 */
#include "format/VEKUtStoredFileFormat.h"

#include "NOXCom.h"
#include "NOXOfficialVariable.h"
#include "NOXUnicodeString.h"

bool ReadsAsDefault(std::string_view isDefault) { return isDefault == "true" || isDefault == "1"; }

const char* IsDefaultText(bool atDefault) { return atDefault ? "true" : "false"; }

std::int32_t BuildUserSettingFilePath(const NOXUnicodeString& fileName, NOXUnicodeString& path) {
  const char* directory = NOXGetOfficialVariable("NOXUserSettingPath");
  if (directory == nullptr || *directory == '\0') return E_FAIL;
  // The arguments must be distinct objects: this overwrites path before fileName is read.
  path = directory;
  path += SettingPathSeparator();
  path += fileName;
  return 0;
}
