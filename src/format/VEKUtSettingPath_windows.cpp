/*
 * Supplies the single backslash that BuildUserSettingFilePath puts before the file name.
 */
#include "format/VEKUtStoredFileFormat.h"

const char* SettingPathSeparator() { return "\\"; }
