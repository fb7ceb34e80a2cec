/*
 * Variables are read and changed here through static calls that find them by name and must match
 * their type exactly. The fixture declares one variable of each type, and the tests compare what
 * the calls return with what the objects then hold. Writes tells whether the code passed to it
 * caused the settings file to be written. This separates three outcomes: a refused call, a change
 * kept in memory, and a change that is saved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

namespace {

class ByNameTest : public SettingsDirectory {
 protected:
  VEKUtDebugVariableBool b_{"N.Bool", "", true, "n.cpp", 1};
  VEKUtDebugVariableInt i_{"N.Int", "", 7, "n.cpp", 2};
  VEKUtDebugVariableDouble d_{"N.Double", "", 0.0, "n.cpp", 3};
  VEKUtDebugVariableString s_{"N.String", "", "text", "n.cpp", 4};
};

TEST_F(ByNameTest, GettersReadOnlyTheirOwnType) {
  bool b = false;
  int i = 0;
  // The starting value differs from the stored 0.0, so a getter that returned true without
  // assigning would be noticed.
  double d = 1;
  NOXUnicodeString s;
  EXPECT_TRUE(VEKUtDebugVariable::GetValue("N.Bool", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(VEKUtDebugVariable::GetValue("N.Int", i));
  EXPECT_EQ(7, i);
  EXPECT_TRUE(VEKUtDebugVariable::GetValue("N.Double", d));
  EXPECT_EQ(0.0, d);
  EXPECT_TRUE(VEKUtDebugVariable::GetValue("N.String", s));
  EXPECT_STREQ("text", s.ConvertToChar());

  int untouched = 42;
  double alsoUntouched = 4.5;
  NOXUnicodeString text("keep");
  EXPECT_FALSE(VEKUtDebugVariable::GetValue("N.Double", untouched));
  EXPECT_FALSE(VEKUtDebugVariable::GetValue("N.Int", alsoUntouched));
  EXPECT_FALSE(VEKUtDebugVariable::GetValue("N.Int", text));
  EXPECT_FALSE(VEKUtDebugVariable::GetValue("N.Missing", untouched));
  EXPECT_EQ(42, untouched);
  EXPECT_EQ(4.5, alsoUntouched);
  EXPECT_STREQ("keep", text.ConvertToChar());
}

TEST_F(ByNameTest, SettersFollowTheChangeRule) {
  EXPECT_TRUE(Writes([] { EXPECT_TRUE(VEKUtDebugVariable::SetValue("N.Int", 8, true)); }));
  EXPECT_EQ(8, i_.GetValue());
  // Setting the value already held succeeds but is no change, so nothing is written even though
  // saving was asked for.
  EXPECT_FALSE(Writes([] { EXPECT_TRUE(VEKUtDebugVariable::SetValue("N.Int", 8, true)); }));
  EXPECT_FALSE(Writes([] { EXPECT_TRUE(VEKUtDebugVariable::SetValue("N.Bool", false, false)); }));
  EXPECT_FALSE(b_.GetValue());
  // Negative zero compares equal to 0.0, so this is no change, and the variable keeps its positive
  // sign.
  EXPECT_FALSE(Writes([] { EXPECT_TRUE(VEKUtDebugVariable::SetValue("N.Double", -0.0, true)); }));
  EXPECT_FALSE(std::signbit(d_.GetValue()));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is unequal even to itself, so setting it twice counts as a change and writes both times.
  EXPECT_TRUE(Writes([&] { VEKUtDebugVariable::SetValue("N.Double", nan, true); }));
  EXPECT_TRUE(Writes([&] { VEKUtDebugVariable::SetValue("N.Double", nan, true); }));
  EXPECT_TRUE(Writes([] {
    EXPECT_TRUE(VEKUtDebugVariable::SetValue("N.String", NOXUnicodeString("new"), true));
  }));
  // C++ would rather convert a literal to bool than to a class type; this checks that it arrives
  // as text.
  EXPECT_TRUE(Writes([] { EXPECT_TRUE(VEKUtDebugVariable::SetValue("N.String", "newer", true)); }));
  EXPECT_STREQ("newer", s_.GetValue().ConvertToChar());
}

TEST_F(ByNameTest, WrongTypeOrNameChangesNothing) {
  EXPECT_FALSE(Writes([] {
    EXPECT_FALSE(VEKUtDebugVariable::SetValue("N.Int", "12", true)) << "a text is not parsed";
    EXPECT_FALSE(VEKUtDebugVariable::SetValue("N.Int", 1.5, true));
    // Not even an int that a double could hold exactly is converted.
    EXPECT_FALSE(VEKUtDebugVariable::SetValue("N.Double", 3, true));
    EXPECT_FALSE(VEKUtDebugVariable::SetValue("N.String", true, true));
    EXPECT_FALSE(VEKUtDebugVariable::SetValue("N.Missing", 1, true));
  }));
  EXPECT_EQ(7, i_.GetValue());
  EXPECT_EQ(0.0, d_.GetValue());
  EXPECT_TRUE(b_.GetValue());
  i_.Unregister();
  EXPECT_FALSE(VEKUtDebugVariable::SetValue("N.Int", 9, false)) << "unregistered is not found";
  EXPECT_EQ(7, i_.GetValue());
}

TEST_F(ByNameTest, UnsavedChangeIsWrittenByTheNextSave) {
  EXPECT_FALSE(Writes([] { VEKUtDebugVariable::SetValue("N.Int", 100, false); }));
  // Saving for N.Bool also writes the pending 100 of N.Int.
  VEKUtDebugVariable::SetValue("N.Bool", false, true);
  EXPECT_EQ("100", ReadStoredFile(File()).Get("N.Int", "Value"));
}

TEST_F(ByNameTest, DuplicateNameReachesTheFirstRegistered) {
  // This one is constructed after the fixture's i_, which therefore keeps the name.
  VEKUtDebugVariableInt second("N.Int", "", 1, "n.cpp", 9);
  VEKUtDebugVariable::SetValue("N.Int", 50, false);
  EXPECT_EQ(50, i_.GetValue());
  EXPECT_EQ(1, second.GetValue());
}

}  // namespace
