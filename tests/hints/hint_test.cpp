// The hints' one table and the edit rules that both panels apply to their edits.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "QuorlanHint.h"

namespace {

// The hints sit in one table shared by the whole process, so each test empties it for the next.
class HintTableTest : public ::testing::Test {
 protected:
  void TearDown() override { QuorlanClearAllHints(); }
};

TEST_F(HintTableTest, SetReplaceAndClearByNameEachMoveTheVersion) {
  // Earlier tests may have moved the version already, so only differences from this value are
  // checked.
  const std::uint64_t start = QuorlanHintsVersion();
  EXPECT_EQ(nullptr, QuorlanFindHint("Solver.Steps"));

  QuorlanSetHint("Solver.Steps", QuorlanHint::Range(1, 10));
  ASSERT_NE(nullptr, QuorlanFindHint("Solver.Steps"));
  EXPECT_TRUE(QuorlanFindHint("Solver.Steps")->hasRange);
  EXPECT_EQ(nullptr, QuorlanFindHint("Solver"));  // by full name only
  QuorlanSetHint("Solver.Steps", QuorlanHint::ReadOnly());
  EXPECT_FALSE(QuorlanFindHint("Solver.Steps")->hasRange);
  EXPECT_TRUE(QuorlanFindHint("Solver.Steps")->readOnly);
  const std::uint64_t set = QuorlanHintsVersion();
  // Replacing a hint counts as a change just as the first set does, even though the table still
  // holds one entry.
  EXPECT_EQ(start + 2, set);

  QuorlanClearHint("Mesh.Unknown");  // nothing to clear: nothing to rebuild
  EXPECT_EQ(set, QuorlanHintsVersion());
  QuorlanSetHint("Mesh.Size", QuorlanHint::Step(0.5));
  QuorlanClearHint("Solver.Steps");
  EXPECT_EQ(nullptr, QuorlanFindHint("Solver.Steps"));
  ASSERT_NE(nullptr, QuorlanFindHint("Mesh.Size"));
  QuorlanClearAllHints();
  EXPECT_EQ(nullptr, QuorlanFindHint("Mesh.Size"));
  // The three steps are setting Mesh.Size, clearing Solver.Steps and clearing the rest.
  EXPECT_EQ(set + 3, QuorlanHintsVersion());
}

// For an int the bounds move inwards to whole numbers: 0.5 to 3.7 allows 1 to 3, so 9 becomes 3
// and -4 becomes 1.
TEST(HintEditRuleTest, NumbersStayWithinTheRange) {
  const QuorlanHint range = QuorlanHint::Range(0.5, 3.7);
  const QuorlanHint step = QuorlanHint::Step(2);
  // Rounded inwards, the bounds cross (1 and 0); the low one decides, so 5 becomes 1.
  const QuorlanHint noWholeNumber = QuorlanHint::Range(0.2, 0.8);
  // These bounds do not fit an int, and converting them to one would be undefined; the int limits
  // must come through unchanged.
  const QuorlanHint wide = QuorlanHint::Range(-1e300, 1e300);
  const double nan = std::numeric_limits<double>::quiet_NaN();

  struct DoubleCase {
    const QuorlanHint* hint;
    double value;
    double kept;
  } doubles[] = {
      {nullptr, 99, 99}, {&step, -5, -5},   {&range, 2, 2},
      {&range, 9, 3.7},  {&range, -1, 0.5}, {&range, 0.5, 0.5},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(c.kept, QuorlanClampEdit(c.hint, c.value));
  // NaN passes through unclamped.
  EXPECT_TRUE(std::isnan(QuorlanClampEdit(&range, nan)));

  struct IntCase {
    const QuorlanHint* hint;
    int value;
    int kept;
  } ints[] = {
      {nullptr, INT_MIN, INT_MIN},
      {&step, 7, 7},
      {&range, 2, 2},
      {&range, 9, 3},
      {&range, -4, 1},
      {&noWholeNumber, 5, 1},
      {&wide, INT_MIN, INT_MIN},
      {&wide, INT_MAX, INT_MAX},
  };
  for (const IntCase& c : ints) {
    EXPECT_EQ(c.kept, QuorlanClampEdit(c.hint, c.value)) << c.value;
  }
}

TEST(HintEditRuleTest, OnlyAReadOnlyHintForbidsEdits) {
  const QuorlanHint readOnly = QuorlanHint::ReadOnly();
  const QuorlanHint choices = QuorlanHint::TextChoices({"a", "b"});
  // Null stands for a variable without a hint.
  EXPECT_TRUE(QuorlanEditable(nullptr));
  EXPECT_TRUE(QuorlanEditable(&choices));
  EXPECT_FALSE(QuorlanEditable(&readOnly));
}

}  // namespace
