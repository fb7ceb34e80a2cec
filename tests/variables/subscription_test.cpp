// Subscriptions to changes: which changes call back, the prefix rule, the order, re-entrancy and
// ending a subscription from inside a callback. Across a module's unload and reload: module_test.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QuorlanSubscription.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/ColourVariable.h"

namespace {

// The names that reached a callback, in order.
struct Calls {
  std::vector<std::string> names;
  // The callback holds a pointer to this object, so a Calls must outlive the subscriptions it
  // records for; the tests declare it before them. The tag is copied, so a temporary will do.
  QuorlanSubscription::Callback Record(const std::string& tag = "") {
    return [this, tag](VEKUtDebugVariable& variable) {
      names.push_back(tag + variable.GetName().ConvertToChar());
    };
  }
};

// One variable of each typed class and one derived class. The cases rely on these starting values:
// setting W.Int to 1, for example, must count as no change.
struct Variables {
  VEKUtDebugVariableBool b{"W.Bool", "", false, "w.cpp", 1};
  VEKUtDebugVariableInt i{"W.Int", "", 1, "w.cpp", 2};
  VEKUtDebugVariableDouble d{"W.Double", "", 0.5, "w.cpp", 3};
  VEKUtDebugVariableString s{"W.Text", "", "a", "w.cpp", 4};
  ColourVariable c{"W.Colour", "#000000"};
};

struct ChangeCase {
  const char* what;
  // Runs before the subscription exists, so the changes it makes are not recorded.
  std::function<void(Variables&)> prepare;  // not watched
  std::function<void(Variables&)> change;
  std::vector<std::string> expected;  // the names called back
};

void Nothing(Variables&) {}

// What counts is whether the value really changed, not which way it was set. In the SetTesting
// case only W.Int was moved beforehand, from 1 to 9, so it alone is reported when the values go
// back to their defaults.
TEST(SubscriptionTest, EveryRealChangeCallsBackAndNoOtherSetDoes) {
  using V = Variables;
  const std::vector<std::string> none;
  const ChangeCase cases[] = {
      {"assignment", Nothing, [](V& v) { v.i = 2; }, {"W.Int"}},
      {"typed SetValue", Nothing, [](V& v) { v.d.SetValue(0.25, false); }, {"W.Double"}},
      {"by name",
       Nothing,
       [](V&) { VEKUtDebugVariable::SetValue("W.Bool", true, false); },
       {"W.Bool"}},
      {"text by name",
       Nothing,
       [](V&) { VEKUtDebugVariable::SetValue("W.Text", "b", false); },
       {"W.Text"}},
      {"SetValueString", Nothing, [](V& v) { v.i.SetValueString("7", false); }, {"W.Int"}},
      {"ResetValue",
       [](V& v) { v.s.SetValue("b", false); },
       [](V& v) { v.s.ResetValue(true); },
       {"W.Text"}},
      {"SetTesting's reset",
       [](V& v) { v.i.SetValue(9, false); },
       [](V&) { VEKUtDebugVariable::SetTesting(); },
       {"W.Int"}},
      {"ReportChange of a derived class",
       Nothing,
       [](V& v) { v.c.SetValueString("#ffffff", false); },
       {"W.Colour"}},
      {"same value", Nothing, [](V& v) { v.i = 1; }, none},
      {"same value by name", Nothing, [](V&) { VEKUtDebugVariable::SetValue("W.Int", 1, true); },
       none},
      {"reset at the default", Nothing, [](V& v) { v.d.ResetValue(true); }, none},
      {"refused text", Nothing, [](V& v) { v.i.SetValueString("seven", true); }, none},
      {"refused string", Nothing, [](V& v) { v.s.SetValue("\x01", true); }, none},
      {"refused colour", Nothing, [](V& v) { v.c.SetValueString("black", true); }, none},
  };
  for (const ChangeCase& c : cases) {
    // New variables for each case, so no value set by one case reaches the next, and the names are
    // free again when the round ends.
    Variables variables;
    c.prepare(variables);
    Calls calls;
    // Listening to all variables also shows that a change to one of them is not reported for
    // another.
    QuorlanSubscription all = QuorlanSubscription::ToAll(calls.Record());
    c.change(variables);
    EXPECT_EQ(c.expected, calls.names) << c.what;
  }
}

// A prefix matches whole parts of a name, with or without its closing dot, and something must
// follow it. "Solver" reaches Solver.Steps and Solver.Mesh.Size, but neither SolverX nor a
// variable called just Solver; "Solver.St" stops inside a part and reaches nothing.
TEST(SubscriptionTest, APrefixIsAGroupName) {
  struct {
    const char* prefix;
    const char* name;
    bool reached;
  } const cases[] = {
      {"Solver", "Solver.Steps", true},     {"Solver.", "Solver.Steps", true},
      {"Solver", "Solver.Mesh.Size", true}, {"Solver.Mesh", "Solver.Mesh.Size", true},
      {"Solver", "SolverX", false},         {"Solver", "Solver", false},
      {"Solver", "Solvers.Steps", false},   {"Solver.St", "Solver.Steps", false},
      {"Mesh", "Solver.Mesh.Size", false},
  };
  for (const auto& c : cases) {
    VEKUtDebugVariableInt variable(c.name, "", 0, "p.cpp", 1);
    Calls calls;
    QuorlanSubscription group = QuorlanSubscription::ToPrefix(c.prefix, calls.Record());
    // Without this check the cases that expect no call would also pass for a subscription that was
    // refused.
    ASSERT_TRUE(group.IsActive());
    variable = 1;
    EXPECT_EQ(c.reached ? 1U : 0U, calls.names.size()) << c.prefix << " / " << c.name;
  }
}

TEST(SubscriptionTest, ByNameThenPrefixesFromTheShortestThenAllEachInTheOrderMade) {
  VEKUtDebugVariableInt unwatched("Other", "", 0, "o.cpp", 1);
  Calls calls;
  // The subscriptions are made in nearly the reverse of the expected order, so the result can only
  // come from the ranking: name, then "A", then "A.B", then all. Only `first` and `second`, which
  // are of equal rank, follow the order in which they were made.
  QuorlanSubscription all = QuorlanSubscription::ToAll(calls.Record("all:"));
  QuorlanSubscription deep = QuorlanSubscription::ToPrefix("A.B", calls.Record("A.B:"));
  QuorlanSubscription shallow = QuorlanSubscription::ToPrefix("A", calls.Record("A:"));
  QuorlanSubscription first = QuorlanSubscription::ToVariable("A.B.C", calls.Record("1:"));
  QuorlanSubscription second = QuorlanSubscription::ToVariable("A.B.C", calls.Record("2:"));
  // Made before the variable exists: a subscription by name holds the name.
  VEKUtDebugVariableInt variable("A.B.C", "", 0, "a.cpp", 1);
  variable = 1;
  EXPECT_EQ((std::vector<std::string>{"1:A.B.C", "2:A.B.C", "A:A.B.C", "A.B:A.B.C", "all:A.B.C"}),
            calls.names);
}

TEST(SubscriptionTest, InactiveMovedAndEnded) {
  VEKUtDebugVariableInt variable("M.Int", "", 0, "m.cpp", 1);
  Calls calls;
  // Three ways to get an inactive subscription without an error: default construction, a null
  // callback and an empty prefix. Callers have to ask IsActive().
  EXPECT_FALSE(QuorlanSubscription().IsActive());
  EXPECT_FALSE(QuorlanSubscription::ToVariable("M.Int", nullptr).IsActive());
  EXPECT_FALSE(QuorlanSubscription::ToPrefix("", calls.Record()).IsActive());

  QuorlanSubscription held = QuorlanSubscription::ToVariable("M.Int", calls.Record("a:"));
  QuorlanSubscription moved(std::move(held));
  EXPECT_FALSE(held.IsActive());  // NOLINT(bugprone-use-after-move): what a move leaves
  EXPECT_TRUE(moved.IsActive());
  variable = 1;
  // Move assignment ends the subscription held so far before the new one counts, so the change to
  // 2 reaches "b:" only. The change to 3 comes after End() and reaches nobody.
  moved = QuorlanSubscription::ToVariable("M.Int", calls.Record("b:"));  // ends "a:"
  variable = 2;
  moved.End();
  EXPECT_FALSE(moved.IsActive());
  variable = 3;
  EXPECT_EQ((std::vector<std::string>{"a:M.Int", "b:M.Int"}), calls.names);
}

TEST(SubscriptionTest, WhatACallbackThrowsStaysInside) {
  VEKUtDebugVariableInt variable("T.Int", "", 0, "t.cpp", 1);
  Calls calls;
  QuorlanSubscription thrower = QuorlanSubscription::ToVariable(
      "T.Int", [](VEKUtDebugVariable&) { throw std::runtime_error("callback"); });
  // A subscription to all runs after the one by name, so its recorded call proves that the
  // exception did not stop the remaining callbacks.
  QuorlanSubscription after = QuorlanSubscription::ToAll(calls.Record());
  EXPECT_NO_THROW(variable = 1);
  // The value stays set although a callback threw while the change was being told.
  EXPECT_EQ(1, variable.GetValue());
  EXPECT_EQ(std::vector<std::string>{"T.Int"}, calls.names);
}

}  // namespace
