// The stored-value file's format, in one place for the library, quorlan-vars and the
// demonstration: the two file names, the element and attribute names, how "IsDefault" reads, and
// where the file lies. It knows neither the XML layer nor the variables, so a program can link it
// without the library's objects.
#ifndef VEK_UT_STORED_FILE_FORMAT_H
#define VEK_UT_STORED_FILE_FORMAT_H

#include <cstdint>
#include <string_view>

class NOXUnicodeString;

// The file in the settings directory, and the one that the testing mode writes instead.
constexpr char kVEKUtStoredFileName[] = "VEKUtDebugVariables.xml";
constexpr char kVEKUtTestingFileName[] = "VEKUtDebugVariablesTesting.xml";

// The root element, and one element per variable below it.
constexpr char kVEKUtRootElement[] = "VEKUtDebugVariables";
constexpr char kVEKUtVariableElement[] = "VEKUtDebugVariable";

// A variable element's attributes, in the order in which a save sets them.
constexpr char kVEKUtNameAttribute[] = "Name";
constexpr char kVEKUtToolTipAttribute[] = "ToolTip";
constexpr char kVEKUtValueAttribute[] = "Value";
constexpr char kVEKUtIsDefaultAttribute[] = "IsDefault";
constexpr char kVEKUtFileAttribute[] = "File";
constexpr char kVEKUtLineAttribute[] = "Line";

// Whether an "IsDefault" text marks a value at its default, which the start-up read skips so
// that a default changed in the code takes effect: exactly "true" or "1".
bool ReadsAsDefault(std::string_view isDefault);
// The "IsDefault" text that a save writes: "true" or "false".
const char* IsDefaultText(bool atDefault);

// `path` becomes the settings directory, the platform's separator and `fileName`, joined as they
// are. Returns 0, or E_FAIL with `path` untouched when NOXUserSettingPath is unset or empty.
std::int32_t BuildUserSettingFilePath(const NOXUnicodeString& fileName, NOXUnicodeString& path);

// The separator between the settings directory and the file name: "\" on Windows, "/"
// elsewhere. One definition per platform.
const char* SettingPathSeparator();

#endif  // VEK_UT_STORED_FILE_FORMAT_H
