/*
 * Checks two settings read from environment variables, the raw lookup and the development-stage
 * switch, with ScopedEnvironment setting the variable before each call.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "NOXOfficialVariable.h"
#include "support/ScopedEnvironment.h"

namespace {

TEST(OfficialVariableTest, ReadsTheEnvironmentAtEveryCall) {
  ScopedEnvironment unset("NOXUserSettingPath", nullptr);
  EXPECT_EQ(nullptr, NOXGetOfficialVariable("NOXUserSettingPath"));
  // Set after a lookup has already returned null, so a result remembered from that call would fail
  // here.
  ScopedEnvironment set("NOXUserSettingPath", "/some/dir");
  ASSERT_NE(nullptr, NOXGetOfficialVariable("NOXUserSettingPath"));
  EXPECT_STREQ("/some/dir", NOXGetOfficialVariable("NOXUserSettingPath"));
}

TEST(OfficialVariableTest, DevelopmentStageIsOffOnlyForTheFalseWords) {
  struct Case {
    const char* value;
    int active;
  } cases[] = {{nullptr, 0}, {"", 0},    {"0", 0},      {"false", 0}, {"FALSE", 0},
               {"No", 0},    {"off", 0}, {"1", 1},      {"yes", 1},   {"on", 1},
               {"true", 1},  {"2", 1},   {"offline", 1}};
  // "offline" counts as on although it starts with "off": whole words are compared, in either
  // case.
  for (const Case& c : cases) {
    ScopedEnvironment stage("NOXDevelopmentStage", c.value);
    EXPECT_EQ(c.active, NOXDevelopmentStage(0) != 0 ? 1 : 0)
        << (c.value != nullptr ? c.value : "(unset)");
  }
}

}  // namespace
