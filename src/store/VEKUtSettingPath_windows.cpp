/*
 * Returns the Windows path separator as a literal, never to be freed.
 */
#include "store/VEKUtStoredValues.h"

const char* VEKUtSettingPathSeparator() { return "\\"; }
