// TrySetValueString: whether a text was taken, by each type's own rule, and what a taken or a
// refused text does to the value and the stored-value file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/ColourVariable.h"
#include "support/SettingsDirectory.h"

namespace {

// Each type starts at the value it is declared with here.
std::unique_ptr<VEKUtDebugVariable> Declare(const std::string& type) {
  // Every variable is named "T", so one must be destroyed before the next is declared if that one
  // is to register. A type text that matches none of the four gives a ColourVariable, a misspelt
  // one included.
  if (type == "bool") return std::make_unique<VEKUtDebugVariableBool>("T", "", false, "t.cpp", 1);
  if (type == "int") return std::make_unique<VEKUtDebugVariableInt>("T", "", 5, "t.cpp", 1);
  if (type == "double") return std::make_unique<VEKUtDebugVariableDouble>("T", "", 0.5, "t.cpp", 1);
  if (type == "string") return std::make_unique<VEKUtDebugVariableString>("T", "", "s", "t.cpp", 1);
  return std::make_unique<ColourVariable>("T", "#ff0000");
}

// The base supplies Writes(), which runs an action and tells whether the stored-value file was
// written.
class TrySetValueStringTest : public SettingsDirectory {};

// An int takes the number at the start of the text, so " 12" and "12abc" both give 12, while a
// text without digits or beyond the range is refused. A string takes tab and newline but refuses
// the bell character, invalid UTF-8 and an embedded zero.
TEST_F(TrySetValueStringTest, TakesWhatTheTypeReadsAndRefusedTextsChangeNothing) {
  const struct {
    const char* type;
    // A standard string, because the case with an embedded zero needs its length of 3; a C text
    // would end after "a".
    std::string text;
    bool taken;
    const char* after;  // the value text afterwards
  } cases[] = {
      {"bool", "true", true, "true"},
      {"bool", "1", true, "true"},
      {"bool", "0", true, "false"},
      {"bool", "TRUE", false, "false"},
      {"bool", "yes", false, "false"},
      {"bool", "", false, "false"},
      {"bool", " true", false, "false"},
      {"int", "42", true, "42"},
      {"int", "-7", true, "-7"},
      {"int", " 12", true, "12"},
      {"int", "12abc", true, "12"},
      {"int", "5", true, "5"},
      {"int", "", false, "5"},
      {"int", "abc", false, "5"},
      {"int", "99999999999", false, "5"},
      {"double", "1e-3", true, "0.001"},
      {"double", "-2.5", true, "-2.5"},
      {"double", "0.5", true, "0.5"},
      {"double", "x", false, "0.5"},
      {"double", "1e999", false, "0.5"},
      {"string", "", true, ""},
      {"string", "Grüße", true, "Grüße"},
      {"string", "s", true, "s"},
      {"string", "a\tb\n", true, "a\tb\n"},
      {"string", "bell\x07", false, "s"},
      {"string", "\xff", false, "s"},
      {"string", std::string("a\0b", 3), false, "s"},
      // A derived class: taken when its value text now is the text, or changed.
      {"colour", "#00ff00", true, "#00ff00"},
      {"colour", "#ff0000", true, "#ff0000"},
      {"colour", "green", false, "#ff0000"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<VEKUtDebugVariable> variable = Declare(c.type);
    const std::string before = variable->GetValueString();
    // Starts as the opposite of the expected answer, so a call that never ran could not pass.
    bool taken = !c.taken;
    const bool wrote = Writes([&] { taken = variable->TrySetValueString(c.text, true); });
    SCOPED_TRACE(std::string(c.type) + " \"" + c.text + "\"");
    EXPECT_EQ(c.taken, taken);
    EXPECT_EQ(c.after, variable->GetValueString().ToStdString());
    // Taken and saved are separate answers: "5" on an int that holds 5 is taken, yet nothing is
    // written.
    EXPECT_EQ(before != c.after, wrote) << "a real change is saved, anything else is not";
  }
}

TEST_F(TrySetValueStringTest, WithoutTheSaveFlagATakenChangeIsNotSaved) {
  VEKUtDebugVariableInt steps("T.Steps", "", 3, "t.cpp", 1);
  bool taken = false;
  // The flag governs only the file: the value still goes from 3 to 4 in memory.
  EXPECT_FALSE(Writes([&] { taken = steps.TrySetValueString("4", false); }));
  EXPECT_TRUE(taken);
  EXPECT_EQ(4, steps.GetValue());
}

}  // namespace
