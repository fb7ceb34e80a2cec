// Callbacks that change variables and end subscriptions while a change is being told.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "QuorlanSubscription.h"
#include "VEKUtDebugVariableInt.h"

namespace {

// GoogleTest builds a new fixture for each test, so both variables start at 0 and the log is
// empty. Subscriptions are locals of the test bodies and end before these members are destroyed,
// which keeps the captured `this` valid.
class ReentryTest : public ::testing::Test {
 protected:
  VEKUtDebugVariableInt a_{"R.A", "", 0, "r.cpp", 1};
  VEKUtDebugVariableInt b_{"R.B", "", 0, "r.cpp", 2};
  std::vector<std::string> log_;

  // The callback keeps the tag as a bare pointer, so pass a string literal or a text that outlives
  // the subscription.
  QuorlanSubscription Log(const char* name, const char* tag) {
    return QuorlanSubscription::ToVariable(
        name, [this, tag](VEKUtDebugVariable&) { log_.emplace_back(tag); });
  }
};

TEST_F(ReentryTest, AnotherVariableSetInACallbackCallsItsOwnCallbacksInside) {
  QuorlanSubscription onA = QuorlanSubscription::ToVariable("R.A", [this](VEKUtDebugVariable&) {
    log_.emplace_back("A begins");
    // This assignment returns only after B's callbacks have run, so "B" is logged between the two
    // lines of A.
    b_ = a_.GetValue() * 10;
    log_.emplace_back("A ends");
  });
  QuorlanSubscription onB = Log("R.B", "B");
  a_ = 4;
  EXPECT_EQ(40, b_.GetValue());
  EXPECT_EQ((std::vector<std::string>{"A begins", "B", "A ends"}), log_);
}

TEST_F(ReentryTest, ACallbackClampsItsOwnVariableAndIsNotCalledAgain) {
  int calls = 0;
  QuorlanSubscription clamp = QuorlanSubscription::ToVariable("R.A", [&](VEKUtDebugVariable&) {
    ++calls;
    // Setting 50 calls back once; the inner set to 10 is applied but not told, as R.A's callbacks
    // are already running. Without that rule a callback that always changed its own variable would
    // never finish.
    if (a_.GetValue() > 10) a_ = 10;
  });
  a_ = 50;
  EXPECT_EQ(10, a_.GetValue());
  EXPECT_EQ(1, calls);
  a_ = 5;
  EXPECT_EQ(2, calls) << "the next change is told again";
}

TEST_F(ReentryTest, ACycleEndsAtTheVariableWhoseCallbacksAreRunning) {
  int callsA = 0;
  int callsB = 0;
  QuorlanSubscription onA = QuorlanSubscription::ToVariable("R.A", [&](VEKUtDebugVariable&) {
    ++callsA;
    b_ = b_.GetValue() + 1;
  });
  QuorlanSubscription onB = QuorlanSubscription::ToVariable("R.B", [&](VEKUtDebugVariable&) {
    ++callsB;
    a_ = a_.GetValue() + 1;
  });
  // The chain is a=1, A's callback sets b=1, B's callback sets a=2, and there it stops because A's
  // callbacks are still running. Each callback has run once.
  a_ = 1;
  EXPECT_EQ(2, a_.GetValue()) << "B's change of A is applied";
  EXPECT_EQ(1, b_.GetValue());
  EXPECT_EQ(1, callsA);
  EXPECT_EQ(1, callsB);
}

TEST_F(ReentryTest, ACallbackEndsItsOwnSubscriptionAndAnother) {
  QuorlanSubscription later = Log("R.A", "later");
  // Declared before it is assigned because the callback refers to it by name.
  QuorlanSubscription own;
  own = QuorlanSubscription::ToVariable("R.A", [&](VEKUtDebugVariable&) {
    log_.emplace_back("own");
    // Ending the running subscription does not cut its callback short: the next line still has to
    // end `later`.
    own.End();
    later.End();
  });
  // `later` was made first, so it runs first once; then `own` ends both.
  a_ = 1;
  a_ = 2;
  EXPECT_FALSE(own.IsActive());
  EXPECT_EQ((std::vector<std::string>{"later", "own"}), log_);

  QuorlanSubscription first;
  QuorlanSubscription second = Log("R.B", "second");
  first = QuorlanSubscription::ToVariable("R.B", [&](VEKUtDebugVariable&) { second.End(); });
  log_.clear();
  b_ = 1;
  EXPECT_EQ(std::vector<std::string>{"second"}, log_) << "made before `first`, so it ran";
  QuorlanSubscription third = QuorlanSubscription::ToVariable(
      "R.B", [&](VEKUtDebugVariable&) { log_.emplace_back("third"); });
  QuorlanSubscription ender =
      QuorlanSubscription::ToAll([&](VEKUtDebugVariable&) { log_.emplace_back("all"); });
  // The assignment first ends the old "R.B" subscription. A prefix subscription runs after those
  // by name and before those to all, so it ends `ender` just before its turn in the same change.
  first = QuorlanSubscription::ToPrefix("R", [&](VEKUtDebugVariable&) { ender.End(); });
  log_.clear();
  b_ = 2;
  EXPECT_EQ(std::vector<std::string>{"third"}, log_) << "ended within the change: not called";
}

TEST_F(ReentryTest, ASubscriptionDestroyedInsideItsOwnCallback) {
  int calls = 0;
  // An optional lets the callback destroy the subscription object itself, not only end it.
  std::optional<QuorlanSubscription> held;
  held = QuorlanSubscription::ToVariable("R.A", [&](VEKUtDebugVariable&) {
    ++calls;
    held.reset();
  });
  a_ = 1;
  a_ = 2;
  EXPECT_EQ(1, calls);
  EXPECT_FALSE(held.has_value());
}

TEST_F(ReentryTest, ASubscriptionMadeInACallbackSeesLaterChangesOnly) {
  std::vector<QuorlanSubscription> made;
  QuorlanSubscription maker = QuorlanSubscription::ToVariable("R.A", [&](VEKUtDebugVariable&) {
    // The maker runs on the second change too; this guard keeps it from subscribing again and
    // logging more entries.
    if (made.empty()) {
      made.push_back(Log("R.A", "by name"));
      made.push_back(
          QuorlanSubscription::ToAll([this](VEKUtDebugVariable&) { log_.emplace_back("all"); }));
    }
  });
  a_ = 1;
  EXPECT_TRUE(log_.empty());
  a_ = 2;
  EXPECT_EQ((std::vector<std::string>{"by name", "all"}), log_);
}

}  // namespace
