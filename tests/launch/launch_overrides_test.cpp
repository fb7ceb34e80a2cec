// Launch overrides: the command-line form, the arguments passed on, and the errors. What a later
// save writes for an overridden variable is checked across processes in tests/store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorlanLaunchOverrides.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

namespace {

using Arguments = std::vector<std::string>;

// Holds one variable of each type. As members they are built after the SettingsDirectory part and
// destroyed before it.
class LaunchOverridesTest : public SettingsDirectory {
 protected:
  // The values as one text, in a fixed order, to compare at once.
  std::string Values() const {
    // The brackets around the text value make an empty one visible, as in "[]".
    return show_.GetValueString().ToStdString() + " " + tol_.GetValueString().ToStdString() + " " +
           iterations_.GetValueString().ToStdString() + " [" + dir_.GetValue().ToStdString() + "]";
  }

  VEKUtDebugVariableBool show_{"Mesh.Show", "", false, "l.cpp", 1};
  VEKUtDebugVariableDouble tol_{"Solver.Tol", "", 1e-6, "l.cpp", 2};
  VEKUtDebugVariableInt iterations_{"Solver.MaxIterations", "", 100, "l.cpp", 3};
  VEKUtDebugVariableString dir_{"Output.Dir", "", "out", "l.cpp", 4};
};

// Both spellings, "--var X" and "--var=X", are taken out, and the rest keeps its order with the
// program name first. Of two overrides for one variable the later wins, so 0.5 gives way to 0.001.
// The name ends at the first equals sign, which leaves "a=b c" as a value. A "--" ends the
// overrides and is passed on with all that follows it.
TEST_F(LaunchOverridesTest, TheFormAndTheArgumentsPassedOn) {
  const struct {
    Arguments arguments;
    Arguments unused;
    const char* values;
  } cases[] = {
      {{"prog"}, {"prog"}, "false 1e-06 100 [out]"},
      {{"prog", "--var", "Solver.MaxIterations=7", "-x", "--var=Mesh.Show=1", "file"},
       {"prog", "-x", "file"},
       "true 1e-06 7 [out]"},
      {{"prog", "--var", "Solver.Tol=0.5", "--var=Solver.Tol=1e-3"},
       {"prog"},
       "false 0.001 100 [out]"},
      {{"prog", "--var=Output.Dir=a=b c"}, {"prog"}, "false 1e-06 100 [a=b c]"},
      {{"prog", "--var", "Output.Dir="}, {"prog"}, "false 1e-06 100 []"},
      {{"prog", "--var", "Mesh.Show=true", "--", "--var", "Solver.MaxIterations=7", "--"},
       {"prog", "--", "--var", "Solver.MaxIterations=7", "--"},
       "true 1e-06 100 [out]"},
      {{"prog", "--variable", "-var=Mesh.Show=1"},
       {"prog", "--variable", "-var=Mesh.Show=1"},
       "false 1e-06 100 [out]"},
  };
  for (const auto& c : cases) {
    // The cases share the fixture's variables, so an override from one would show up in the values
    // of the next.
    for (VEKUtDebugVariable* v :
         {static_cast<VEKUtDebugVariable*>(&show_), static_cast<VEKUtDebugVariable*>(&tol_),
          static_cast<VEKUtDebugVariable*>(&iterations_),
          static_cast<VEKUtDebugVariable*>(&dir_)}) {
      v->ResetValue(false);
    }
    // The pointers refer to the strings in the case table, which outlive the call.
    std::vector<const char*> argv;
    for (const std::string& argument : c.arguments) argv.push_back(argument.c_str());
    // Declared outside the lambda, which fills it by reference, because Writes only reports
    // whether the file was written.
    QuorlanLaunchOverrides launch;
    EXPECT_FALSE(Writes([&] {
      launch = QuorlanApplyLaunchOverrides(static_cast<int>(argv.size()), argv.data());
    })) << "an override is never saved";
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_TRUE(launch.ok()) << testing::PrintToString(launch.errors);
    EXPECT_EQ(c.unused, launch.unused);
    EXPECT_EQ(c.values, Values());
  }
}

// The message repeats the argument as typed, with the two-part form joined by a space. A near name
// brings a suggestion, and a name unlike the others brings none.
TEST_F(LaunchOverridesTest, ErrorsNameTheArgumentAndWhatWouldBeTaken) {
  const struct {
    Arguments arguments;
    const char* error;
  } cases[] = {
      {{"--var", "Solver.Tolerance=1e-3"},
       "quorlan: --var Solver.Tolerance=1e-3: no variable \"Solver.Tolerance\"; did you mean "
       "\"Solver.Tol\"?"},
      {{"--var=Solver.MaxIter=5"},
       "quorlan: --var=Solver.MaxIter=5: no variable \"Solver.MaxIter\"; did you mean "
       "\"Solver.MaxIterations\"?"},
      {{"--var=Nothing.Like.It=5"},
       "quorlan: --var=Nothing.Like.It=5: no variable \"Nothing.Like.It\""},
      {{"--var", "Mesh.Show=maybe"},
       "quorlan: --var Mesh.Show=maybe: a bool variable takes true, 1, false or 0"},
      {{"--var=Solver.MaxIterations=many"},
       "quorlan: --var=Solver.MaxIterations=many: an int variable takes a whole number, such as "
       "-3"},
      {{"--var=Solver.Tol=small"},
       "quorlan: --var=Solver.Tol=small: a double variable takes a number, such as 1e-3"},
      {{"--var=Output.Dir=\x01"},
       "quorlan: --var=Output.Dir=\x01: a text variable takes UTF-8 text without control "
       "characters but tab and line breaks"},
      {{"--var=Mesh.Show"}, "quorlan: --var=Mesh.Show: expected Name=Value"},
      {{"--var", "=1"}, "quorlan: --var =1: expected Name=Value"},
      {{"--var"}, "quorlan: --var: expected Name=Value after it"},
  };
  for (const auto& c : cases) {
    // A plain argument and a good override come before the bad one, to show that one error does
    // not undo or stop the rest.
    Arguments arguments = {"prog", "rest", "--var=Solver.MaxIterations=9"};
    // The bad argument goes last because a bare "--var" would otherwise take the next argument as
    // its assignment.
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // Only this variable needs a reset, since the good override is the only one that changes
    // anything.
    iterations_.ResetValue(false);
    QuorlanLaunchOverrides launch = QuorlanApplyLaunchOverrides(arguments);
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_FALSE(launch.ok());
    EXPECT_EQ(Arguments{c.error}, launch.errors);
    // A faulty override is reported but not passed on to the program.
    EXPECT_EQ((Arguments{"prog", "rest"}), launch.unused);
    EXPECT_EQ("false 1e-06 9 [out]", Values())
        << "the good ones applied, the bad ones changed nothing";
  }
}

// The file keeps what it held for an overridden variable when another one is saved.
TEST_F(LaunchOverridesTest, ALaterSaveOfAnotherVariableWritesTheValueFromBefore) {
  iterations_.SetValue(50, true);
  EXPECT_TRUE(QuorlanApplyLaunchOverrides({"prog", "--var", "Solver.MaxIterations=7"}).ok());
  // This assignment triggers the save. The file must then hold 50 for the overridden variable
  // while memory still holds 7.
  show_ = true;
  StoredFile file = ReadStoredFile(File());
  EXPECT_EQ("50", file.Get("Solver.MaxIterations", "Value"));
  EXPECT_EQ("true", file.Get("Mesh.Show", "Value"));
  EXPECT_EQ(7, iterations_.GetValue());
  // A value set after the launch replaces the override and is stored like any other.
  iterations_.SetValue(8, true);
  EXPECT_EQ("8", ReadStoredFile(File()).Get("Solver.MaxIterations", "Value"));
}

}  // namespace
