/*
 * Builds settings paths from the NOXUserSettingPath environment variable and compares them with
 * plain string joins. Each case sets the variable through a scoped object before it asks for a
 * path, since the path is worked out from the environment at the time of the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "NOXCom.h"
#include "store/VEKUtStoredValues.h"
#include "support/ScopedEnvironment.h"

namespace {

TEST(StorePathTest, DirectorySeparatorAndNameAreJoinedAsTheyAre) {
  const std::string sep = SettingPathSeparator();
  struct Case {
    std::string directory;
    std::string expected;
  } cases[] = {
      {"settings", "settings" + sep + "f.xml"},
      {"settings" + sep, "settings" + sep + sep + "f.xml"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9" + sep + "f.xml"},
  };
  // A directory that already ends in a separator gets a second one, and UTF-8 bytes come back
  // unchanged.
  for (const Case& c : cases) {
    ScopedEnvironment dir("NOXUserSettingPath", c.directory.c_str());
    NOXUnicodeString path;
    EXPECT_EQ(0, BuildUserSettingFilePath("f.xml", path));
    EXPECT_EQ(c.expected, path.ConvertToChar());
  }
}

TEST(StorePathTest, NoSettingsDirectoryFailsAndLeavesThePath) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnvironment dir("NOXUserSettingPath", value);
    NOXUnicodeString path("untouched");
    EXPECT_EQ(E_FAIL, BuildUserSettingFilePath("f.xml", path));
    // Callers may test for a negative result, so the failure code has to be below 0.
    EXPECT_LT(E_FAIL, 0);
    EXPECT_STREQ("untouched", path.ConvertToChar());
    EXPECT_TRUE(GetStoreFilePath().IsEmpty());
  }
}

TEST(StorePathTest, StoreFileFollowsTheSettingAtEveryCall) {
  ScopedEnvironment one("NOXUserSettingPath", "one");
  // Copied to a string, so the text stays as it was when the setting changes below.
  std::string first = GetStoreFilePath().ConvertToChar();
  ScopedEnvironment two("NOXUserSettingPath", "two");
  EXPECT_EQ("one" + std::string(SettingPathSeparator()) + "VEKUtDebugVariables.xml", first);
  EXPECT_EQ("two" + std::string(SettingPathSeparator()) + "VEKUtDebugVariables.xml",
            GetStoreFilePath().ConvertToChar());
}

}  // namespace
