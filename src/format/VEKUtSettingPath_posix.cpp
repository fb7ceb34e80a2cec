/*
 * Gives the forward slash as a static literal, which callers never free.
 */
#include "format/VEKUtStoredFileFormat.h"

const char* VEKUtSettingPathSeparator() { return "/"; }
