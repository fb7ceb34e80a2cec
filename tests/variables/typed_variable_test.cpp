// Typed variables in this process. The stored-value table of this process is read once, from a
// directory that holds no file, so every variable here starts at its default; what is read at
// start-up is checked in child processes elsewhere.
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

// NaN compares unequal to everything, itself included, so an equality check can never report it as
// unchanged.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class TypedVariableTest : public SettingsDirectory {};

TEST_F(TypedVariableTest, NewVariableHoldsItsDefault) {
  VEKUtDebugVariableBool b("T.Bool", "", true, "t.cpp", 1);
  VEKUtDebugVariableInt i("T.Int", "", -7, "t.cpp", 2);
  VEKUtDebugVariableDouble d("T.Double", "", 0.25, "t.cpp", 3);
  VEKUtDebugVariableString s("T.String", "", "text", "t.cpp", 4);
  EXPECT_TRUE(b.GetValue());
  EXPECT_EQ(-7, i.GetValue());
  // The cast goes through the variable's conversion to double, so this checks that path and not
  // GetValue.
  EXPECT_EQ(0.25, static_cast<double>(d));
  EXPECT_STREQ("text", s.GetValue().ConvertToChar());
  for (VEKUtDebugVariable* v :
       {static_cast<VEKUtDebugVariable*>(&b), static_cast<VEKUtDebugVariable*>(&i),
        static_cast<VEKUtDebugVariable*>(&d), static_cast<VEKUtDebugVariable*>(&s)}) {
    EXPECT_TRUE(v->IsDefault()) << v->GetName().ConvertToChar();
  }
  // The default comes from the constructor argument and counts as no change, so four new variables
  // leave no file behind.
  EXPECT_FALSE(Exists()) << "construction never writes the file";
}

// A conversion to the variable's own type gives back the same address; a conversion to another
// type gives null, so callers can test the result instead of asking for the type first.
TEST_F(TypedVariableTest, DowncastsGiveOnlyTheOwnType) {
  VEKUtDebugVariableBool b("T.Bool", "", false, "t.cpp", 1);
  VEKUtDebugVariableString s("T.String", "", "", "t.cpp", 2);
  EXPECT_EQ(&b, b.ToDbgBool());
  EXPECT_EQ(nullptr, b.ToDbgInt());
  EXPECT_EQ(nullptr, b.ToDbgDouble());
  EXPECT_EQ(nullptr, b.ToDbgString());
  EXPECT_EQ(&s, s.ToDbgString());
  EXPECT_EQ(nullptr, s.ToDbgBool());
}

TEST_F(TypedVariableTest, ValueTexts) {
  VEKUtDebugVariableBool b("T.Bool", "", true, "t.cpp", 1);
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int, so
  // negating that literal would not be an int expression.
  VEKUtDebugVariableInt i("T.Int", "", -2147483647 - 1, "t.cpp", 2);
  VEKUtDebugVariableDouble d("T.Double", "", 3.14159265, "t.cpp", 3);
  EXPECT_STREQ("true", b.GetValueString().ConvertToChar());
  EXPECT_STREQ("-2147483648", i.GetValueString().ConvertToChar());
  // The text keeps six significant digits, so 3.14159265 reads as 3.14159.
  // DoubleDefaultIsATextComparison shows what follows from that rounding.
  EXPECT_STREQ("3.14159", d.GetValueString().ConvertToChar());
}

TEST_F(TypedVariableTest, DefaultStaysWhatTheDeclarationFixedAfterAChange) {
  VEKUtDebugVariableBool b("T.Bool", "", true, "t.cpp", 1);
  VEKUtDebugVariableInt i("T.Int", "", -7, "t.cpp", 2);
  VEKUtDebugVariableDouble d("T.Double", "", 0.25, "t.cpp", 3);
  VEKUtDebugVariableString s("T.String", "", "text", "t.cpp", 4);
  // With the save flag false these calls change the values in memory without asking for a save.
  b.SetValue(false, false);
  i.SetValue(12, false);
  d.SetValue(1e300, false);
  s.SetValue("other", false);
  EXPECT_TRUE(b.GetDefaultValue());
  EXPECT_EQ(-7, i.GetDefaultValue());
  EXPECT_EQ(0.25, d.GetDefaultValue());
  EXPECT_STREQ("text", s.GetDefaultValue().ConvertToChar());
  // Base pointers put the four types in one table, so the text functions are checked through the
  // common interface.
  const struct {
    VEKUtDebugVariable* variable;
    const char* text;
  } texts[] = {{&b, "true"}, {&i, "-7"}, {&d, "0.25"}, {&s, "text"}};
  for (const auto& t : texts) {
    EXPECT_STREQ(t.text, t.variable->GetDefaultValueString().ConvertToChar());
    // The text reads back as the default: a reset by text and a reset agree.
    t.variable->SetValueString(t.variable->GetDefaultValueString(), false);
    EXPECT_TRUE(t.variable->IsDefault()) << t.text;
  }
}

TEST_F(TypedVariableTest, BoolAcceptsExactlyFourTexts) {
  VEKUtDebugVariableBool b("T.Bool", "", false, "t.cpp", 1);
  // The variable starts at false, so a text wrongly taken as true would show. Matching is by the
  // whole text and by case: " 1", "1 " and "01" are ignored although they contain a 1.
  for (const char* ignored : {"TRUE", "True", "yes", "", " 1", "1 ", "01", "2"}) {
    b.SetValueString(ignored, false);
    EXPECT_FALSE(b.GetValue()) << ignored;
  }
  // The four accepted texts come in an order that flips the value each time: false, true, false,
  // true, false. A text that was ignored would therefore fail its check.
  b.SetValueString("1", false);
  EXPECT_TRUE(b.GetValue());
  b.SetValueString("false", false);
  EXPECT_FALSE(b.GetValue());
  b.SetValueString("true", false);
  EXPECT_TRUE(b.GetValue());
  b.SetValueString("0", false);
  EXPECT_FALSE(b.GetValue());
}

TEST_F(TypedVariableTest, NumbersIgnoreTextsThatDoNotConvert) {
  VEKUtDebugVariableInt i("T.Int", "", 5, "t.cpp", 1);
  VEKUtDebugVariableDouble d("T.Double", "", 0.5, "t.cpp", 2);
  // 99999999999 is above the int limit of 2147483647, and "-" is a sign without digits. Both count
  // as not converting, so the value is neither clamped nor set to zero.
  for (const char* text : {"abc", "", "99999999999", "-"}) {
    i.SetValueString(text, true);
    EXPECT_EQ(5, i.GetValue()) << text;
  }
  // 1e999 is beyond the range of a double and must not be stored as infinity.
  for (const char* text : {"abc", "", "1e999", "."}) {
    d.SetValueString(text, true);
    EXPECT_EQ(0.5, d.GetValue()) << text;
  }
  // The save flag was true in both loops, so this shows that a rejected text does not cause a save
  // either.
  EXPECT_FALSE(Exists());
  // Unlike the bool, a number takes a leading part that converts: the space is skipped, 12 is read
  // and "abc" is dropped.
  i.SetValueString(" 12abc", false);
  EXPECT_EQ(12, i.GetValue());
  d.SetValueString("-2.5e1", false);
  EXPECT_EQ(-25, d.GetValue());
}

TEST_F(TypedVariableTest, OnlyARealChangeWithTheSaveFlagWrites) {
  VEKUtDebugVariableBool b("T.Bool", "", false, "t.cpp", 1);
  VEKUtDebugVariableInt i("T.Int", "", 1, "t.cpp", 2);
  VEKUtDebugVariableString s("T.String", "", "a", "t.cpp", 3);
  // The value is already false, so none of the three ways of setting it again writes, although two
  // pass the save flag and the assignment implies it.
  EXPECT_FALSE(Writes([&] { b.SetValue(false, true); }));
  EXPECT_FALSE(Writes([&] { b = false; }));
  EXPECT_FALSE(Writes([&] { b.SetValueString("0", true); }));
  // A change without the flag reaches memory but not the file; the next line sees the 2.
  EXPECT_FALSE(Writes([&] { i.SetValue(2, false); }));
  EXPECT_EQ(2, i.GetValue());
  // Assignment saves, as a set with the flag true would, and the expression yields the new value.
  EXPECT_TRUE(Writes([&] { EXPECT_EQ(3, i = 3); }));
  EXPECT_TRUE(Writes([&] { b.SetValue(true, true); }));
  EXPECT_FALSE(Writes([&] { s = NOXUnicodeString("a"); }));
  // For a string the empty text is a value like any other, whereas bools and numbers ignore it.
  EXPECT_TRUE(Writes([&] { s.SetValueString("", true); }));
  EXPECT_STREQ("", s.GetValue().ConvertToChar());
  // The first reset takes 3 back to 1 and saves; the second finds 1 already there and writes
  // nothing.
  EXPECT_TRUE(Writes([&] { i.ResetValue(true); }));
  EXPECT_FALSE(Writes([&] { i.ResetValue(true); }));
  EXPECT_EQ(1, i.GetValue());
}

TEST_F(TypedVariableTest, StringAssignmentReturnsTheLiveValue) {
  VEKUtDebugVariableString s("T.String", "", "a", "t.cpp", 1);
  // The assignment returns a reference to the stored string, not a snapshot. Code that needs the
  // value as it was at this moment must copy it.
  const NOXUnicodeString& value = (s = NOXUnicodeString("b"));
  s.SetValue("c", false);
  EXPECT_STREQ("c", value.ConvertToChar()) << "a reference to the variable's current value";
  EXPECT_STREQ("c", static_cast<const NOXUnicodeString&>(s).ConvertToChar());
}

TEST_F(TypedVariableTest, DoubleNaNIsAlwaysAChangeAndMinusZeroNever) {
  VEKUtDebugVariableDouble d("T.Double", "", 0.0, "t.cpp", 1);
  // 0.0 and -0.0 compare equal, so the set is dropped before storing; only the sign bit can show
  // that.
  EXPECT_FALSE(Writes([&] { d.SetValue(-0.0, true); }));
  EXPECT_FALSE(std::signbit(d.GetValue())) << "the current value keeps its sign";
  EXPECT_TRUE(Writes([&] { d.SetValue(kNaN, true); }));
  EXPECT_TRUE(Writes([&] { d.SetValue(kNaN, true); })) << "NaN over NaN is a change";
  EXPECT_TRUE(Writes([&] { d = kNaN; }));
  EXPECT_FALSE(d.IsDefault());
  EXPECT_TRUE(Writes([&] { d.ResetValue(true); }));
  EXPECT_EQ(0.0, d.GetValue());
}

TEST_F(TypedVariableTest, DoubleDefaultIsATextComparison) {
  VEKUtDebugVariableDouble d("T.Double", "", 0.1, "t.cpp", 1);
  // Six digits turn 0.1000001 into "0.1", the text of the default, so IsDefault is true while the
  // numbers still differ. IsDefault compares texts, but setting and resetting compare numbers.
  d.SetValue(0.1000001, false);
  EXPECT_STREQ("0.1", d.GetValueString().ConvertToChar());
  EXPECT_TRUE(d.IsDefault());
  EXPECT_TRUE(Writes([&] { d.ResetValue(true); })) << "the numbers differ, so reset stores 0.1";
  EXPECT_EQ(0.1, d.GetValue());

  VEKUtDebugVariableDouble z("T.Zero", "", 0.0, "t.cpp", 2);
  // The detour over 1.0 is needed: a direct step from 0.0 to -0.0 would count as no change and the
  // sign would never be stored.
  z.SetValue(1.0, false);
  z.SetValue(-0.0, false);
  EXPECT_STREQ("-0", z.GetValueString().ConvertToChar());
  EXPECT_FALSE(z.IsDefault());
  EXPECT_FALSE(Writes([&] { z.ResetValue(true); })) << "-0 and 0 are the same number";
  EXPECT_TRUE(std::signbit(z.GetValue()));
}

TEST_F(TypedVariableTest, SavedFileHoldsEveryRegisteredVariableInNameOrder) {
  VEKUtDebugVariableInt i("b.Int", "Iterations", 1, "solver.cpp", 10);
  VEKUtDebugVariableBool b("a.Bool", "", false, "mesh.cpp", -3);
  // The name b.Int is already taken, so this variable does not enter the table; the file below
  // holds the first one's data.
  VEKUtDebugVariableString duplicate("b.Int", "", "x", "other.cpp", 1);
  // One changed variable saves the whole table, which is why a.Bool appears although it was never
  // set.
  i = 5;
  StoredFile file = ReadStoredFile(File());
  ASSERT_TRUE(file.wellFormed);
  EXPECT_EQ("VEKUtDebugVariables", file.rootName);
  EXPECT_EQ((std::vector<std::string>{"a.Bool", "b.Int"}), file.Names());
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  // The empty tooltip is written as the variable's name. The pairs are compared as a list, so the
  // order of the attributes in the file is checked too.
  EXPECT_EQ((Attributes{{"Name", "a.Bool"},
                        {"ToolTip", "a.Bool"},
                        {"Value", "false"},
                        {"IsDefault", "true"},
                        {"File", "mesh.cpp"},
                        {"Line", "-3"}}),
            file.elements[0]);
  EXPECT_EQ((Attributes{{"Name", "b.Int"},
                        {"ToolTip", "Iterations"},
                        {"Value", "5"},
                        {"IsDefault", "false"},
                        {"File", "solver.cpp"},
                        {"Line", "10"}}),
            file.elements[1]);
}

TEST_F(TypedVariableTest, OutsideTheDevelopmentStageNothingIsWritten) {
  // The stage setting stops the write alone; the assignment still changes the value in memory.
  SetStage("0");
  VEKUtDebugVariableInt i("T.Int", "", 1, "t.cpp", 1);
  EXPECT_FALSE(Writes([&] { i = 2; }));
  EXPECT_EQ(2, i.GetValue());
}

TEST_F(TypedVariableTest, ASaveWithoutAnyVariableWritesTheRootAlone) {
  {
    // This save puts T.Int into the file. The variable then leaves the table at the end of its
    // scope, so the later save must drop it.
    VEKUtDebugVariableInt i("T.Int", "", 1, "t.cpp", 1);
    i = 2;
  }
  VEKUtDebugVariableInt other("T.Other", "", 1, "t.cpp", 1);
  // An unregistered variable can still be set and still triggers a save, but it is not among the
  // elements written.
  other.Unregister();
  other = 3;
  StoredFile file = ReadStoredFile(File());
  ASSERT_TRUE(file.wellFormed);
  EXPECT_EQ("VEKUtDebugVariables", file.rootName);
  EXPECT_TRUE(file.elements.empty());
}

}  // namespace
