/*
 * Exercises NOXUnicodeString as a value type: independent copies, byte order, replacement, and
 * conversion between texts and numbers. Number conversions are held to the rules of printf and
 * scanf in the C locale. The two directions report differently: ConvertToNum returns nonzero on
 * success, while BuildFromNum returns 0 on success and -1 for an unknown format. In both, a
 * failure must leave the target as it was.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NOXUnicodeString.h"

namespace {

TEST(UnicodeStringTest, ValueSemanticsAndComparisons) {
  NOXUnicodeString a("abc");
  NOXUnicodeString b(a);
  b += NOXUnicodeString("d");
  EXPECT_TRUE(a == "abc");
  EXPECT_TRUE(b == "abcd");
  EXPECT_TRUE(a != b);
  // A null pointer builds the empty text.
  EXPECT_TRUE(NOXUnicodeString(nullptr) == "");
  EXPECT_TRUE(NOXUnicodeString() == NOXUnicodeString(""));
  a = "x";
  EXPECT_TRUE(a == "x");
  EXPECT_TRUE(b == "abcd");
}

// Texts longer than the object's own room share one block between copies: every change must
// reach only the changed copy, whichever operation makes it and whatever length it ends at.
TEST(UnicodeStringTest, SharedCopiesStayIndependent) {
  const std::string longText = "solver_mesh_refine_max_depth";  // shared between copies
  struct Change {
    const char* what;
    // Lambdas without captures convert to plain function pointers, which lets one table hold all
    // the operations.
    void (*apply)(NOXUnicodeString&);
  } changes[] = {
      {"+= itself", [](NOXUnicodeString& s) { s += s; }},
      {"= text", [](NOXUnicodeString& s) { s = "x"; }},
      {"= copy", [](NOXUnicodeString& s) { s = NOXUnicodeString("another long text, 24 b"); }},
      {"ReplaceAll", [](NOXUnicodeString& s) { s.ReplaceAll("_", "__"); }},
      {"BuildFromNum", [](NOXUnicodeString& s) { s.BuildFromNum(7, "%d"); }},
      {"move from", [](NOXUnicodeString& s) { NOXUnicodeString taken(std::move(s)); }},
  };
  // The lengths are 28, 15 and 16 bytes; the last two lie on either side of the step that the
  // growth check at the end crosses.
  for (const std::string& text : {longText, longText.substr(0, 15), longText.substr(0, 16)}) {
    for (const Change& change : changes) {
      const NOXUnicodeString original(text.c_str());
      NOXUnicodeString copy(original);
      NOXUnicodeString assigned;
      // Three objects now hold the same text, one by copy construction and one by assignment. Only
      // the middle one is changed, so a leak in either direction shows in the original or in the
      // assigned one.
      assigned = copy;
      change.apply(copy);
      EXPECT_EQ(text, original.ConvertToChar()) << change.what << " on " << text;
      EXPECT_EQ(text, assigned.ConvertToChar()) << change.what << " on " << text;
      EXPECT_EQ(static_cast<int>(text.size()), original.GetLengthInByte());
      EXPECT_TRUE(original == assigned);
      // Through a reference: written as `assigned = assigned`, clang takes it for a slip.
      const NOXUnicodeString& same = assigned;
      assigned = same;
      EXPECT_EQ(text, assigned.ConvertToChar());
    }
  }
  NOXUnicodeString grown("0123456789abcde");  // 15 bytes, then one more
  grown += "f";
  EXPECT_STREQ("0123456789abcdef", grown.ConvertToChar());
  EXPECT_EQ(16, grown.GetLengthInByte());
}

TEST(UnicodeStringTest, OrderIsByteWiseOnUnsignedBytes) {
  // "é" (0xC3 0xA9) sorts after every ASCII text: bytes compare unsigned.
  EXPECT_TRUE(NOXUnicodeString("z") < NOXUnicodeString("\xC3\xA9"));
  // Read as a signed char, 0xC3 would be -61 and sort before z (122); unsigned it is 195.
  EXPECT_FALSE(NOXUnicodeString("\xC3\xA9") < NOXUnicodeString("z"));
  // Case is not folded: B is 66 and a is 97.
  EXPECT_TRUE(NOXUnicodeString("B") < NOXUnicodeString("a"));
  EXPECT_TRUE(NOXUnicodeString("") < NOXUnicodeString("a"));
  EXPECT_TRUE(NOXUnicodeString("ab") < NOXUnicodeString("abc"));
  EXPECT_FALSE(NOXUnicodeString("ab") < NOXUnicodeString("ab"));
}

// Compare reads eight bytes at a time: every pair below, whose first difference falls before,
// inside and after a word, or in the length alone, must agree with operator<.
TEST(UnicodeStringTest, CompareAgreesWithLessThan) {
  const std::string base = "solver_mesh_refine_max_depth_0042";
  std::vector<NOXUnicodeString> texts = {"", "a", "\xC3\xA9"};
  texts.emplace_back("\0", 1);
  // The 20 bytes are seven characters, a NUL, eleven characters and the literal's own terminator.
  // The prefix "solver_" joins the list below, so the two differ only from the NUL on.
  texts.emplace_back("solver_\0mesh_refine", 20);
  for (size_t length : {1, 7, 8, 9, 15, 16, 17, 24, 33}) {
    const std::string prefix = base.substr(0, length);
    texts.emplace_back(prefix.c_str());
    for (size_t at = 0; at < length; ++at) {
      // 0x7F and 0x80 lie on either side of the sign bit. NUL is left out because the changed text
      // is passed on as a C string, which it would cut short.
      for (char replacement : {'\x01', 'A', '\x7F', '\x80', '\xFF'}) {
        std::string changed = prefix;
        changed[at] = replacement;
        texts.emplace_back(changed.c_str());
      }
    }
  }
  // Five fixed texts, nine prefixes and five changes at each of 130 byte positions make 664 texts,
  // so some 440,000 ordered pairs are compared.
  for (const NOXUnicodeString& a : texts) {
    for (const NOXUnicodeString& b : texts) {
      const int expected = a < b ? -1 : b < a ? 1 : 0;
      EXPECT_EQ(expected, a.Compare(b)) << a.ConvertToChar() << " vs " << b.ConvertToChar();
    }
  }
}

// In "aaa" each a becomes "aa", giving six letters and a count of 3; scanning the inserted text
// again would find new matches without end. An empty search text matches nothing and counts 0.
TEST(UnicodeStringTest, ReplaceAllDoesNotRescanReplacements) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
    int count;
  } cases[] = {
      {"{0} and {0}", "{0}", "x", "x and x", 2},
      {"aaa", "a", "aa", "aaaaaa", 3},
      {"abc", "", "x", "abc", 0},
      {"abc", "d", "x", "abc", 0},
      {"{0}", "{0}", "{0}{0}", "{0}{0}", 1},
  };
  for (const Case& c : cases) {
    NOXUnicodeString s(c.text);
    EXPECT_EQ(c.count, s.ReplaceAll(c.from, c.to)) << c.text;
    EXPECT_STREQ(c.expected, s.ConvertToChar()) << c.text;
  }
}

std::string Format(double value, const char* format) {
  NOXUnicodeString s;
  s.BuildFromNum(value, format);
  return s.ConvertToChar();
}

// %g keeps six significant digits, so 0.1000000001 prints as 0.1. It turns to exponent form once
// the exponent reaches 6: 100000 stays plain and 1000000 becomes 1e+06.
TEST(UnicodeStringTest, BuildFromNumFollowsPrintf) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {3.14159265, "3.14159"},
      {0.1, "0.1"},
      {0.1000000001, "0.1"},
      {100000, "100000"},
      {1000000, "1e+06"},
      {1e-5, "1e-05"},
      {-0.0, "-0"},
      {0, "0"},
      {-2.5, "-2.5"},
      {123456789, "1.23457e+08"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Format(c.value, "%g")) << c.value;
  EXPECT_EQ("nan", Format(std::numeric_limits<double>::quiet_NaN(), "%g"));
  EXPECT_EQ("2.50", Format(2.5, "%.2f"));

  NOXUnicodeString text;
  // Written as a difference because 2147483648 does not fit an int, and the minus sign would apply
  // only after the literal is read.
  EXPECT_EQ(0, text.BuildFromNum(-2147483647 - 1, "%d"));
  EXPECT_STREQ("-2147483648", text.ConvertToChar());
  EXPECT_EQ(-1, text.BuildFromNum(5, "%x"));
  EXPECT_STREQ("-2147483648", text.ConvertToChar()) << "an unknown format changes nothing";
}

// Reading stops at the first character that cannot continue a decimal number: "0x10" gives 0 and
// "3.9" gives 3.
TEST(UnicodeStringTest, ConvertToNumIntAcceptsWhatScanfAccepts) {
  struct Case {
    const char* text;
    int expected;
  } accepted[] = {
      {"42", 42},
      {"  42", 42},
      {"\t\n-7", -7},
      {"+5", 5},
      {"01", 1},
      {"12abc", 12},
      {"0x10", 0},
      {"3.9", 3},
      {"-2147483648", -2147483647 - 1},
      {"2147483647", 2147483647},
  };
  for (const Case& c : accepted) {
    // No accepted text yields 99, so a target left unwritten is noticed.
    int value = 99;
    EXPECT_NE(0, NOXUnicodeString(c.text).ConvertToNum(&value, "%d")) << c.text;
    EXPECT_EQ(c.expected, value) << c.text;
  }
  // One step past either int limit is refused rather than wrapped or clamped.
  for (const char* text : {"", "abc", "-", "+", " ", "2147483648", "-2147483649", "99999999999",
                           "99999999999999999999999"}) {
    int value = 99;
    EXPECT_EQ(0, NOXUnicodeString(text).ConvertToNum(&value, "%d")) << text;
    EXPECT_EQ(99, value) << text;
  }
}

// "0x1p3" is a hexadecimal float, 1 times 2 to the power 3. "7,5" stops at the comma and gives 7.
TEST(UnicodeStringTest, ConvertToNumDoubleAcceptsWhatScanfAccepts) {
  struct Case {
    const char* text;
    double expected;
  } accepted[] = {
      {"3.14", 3.14}, {" -2.5e3", -2500}, {"+.5", 0.5},      {"1.", 1},
      {"1e5x", 1e5},  {"0x1p3", 8},       {"INF", HUGE_VAL}, {"-infinity", -HUGE_VAL},
      {"7,5", 7},     {"1e308", 1e308},
  };
  for (const Case& c : accepted) {
    double value = 99;
    EXPECT_NE(0, NOXUnicodeString(c.text).ConvertToNum(&value, "%le")) << c.text;
    EXPECT_EQ(c.expected, value) << c.text;
  }
  // NaN equals nothing, itself included, so it cannot go through the table's equality check.
  double nan = 0;
  EXPECT_NE(0, NOXUnicodeString("nan").ConvertToNum(&nan, "%le"));
  EXPECT_TRUE(std::isnan(nan));
  // A number broken off after its start, such as "1e" or "0x", is refused as a whole instead of
  // being read as 1 or 0. "1e999" is beyond the range of a double.
  for (const char* text : {"", "abc", "-", ".", "1e", "1e+", "0x", "e5", "1e999", "-1e999"}) {
    double value = 99;
    EXPECT_EQ(0, NOXUnicodeString(text).ConvertToNum(&value, "%le")) << text;
    EXPECT_EQ(99, value) << text;
  }
  double value = 99;
  EXPECT_EQ(0, NOXUnicodeString("1").ConvertToNum(&value, "%d!")) << "unknown format";
}

// A host application in a locale whose decimal mark is a comma must still read and write the
// C locale's texts.
TEST(UnicodeStringTest, NumbersIgnoreTheHostLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied at once, since a later setlocale call may overwrite the string it returned.
  std::string saved = previous != nullptr ? previous : "C";
  bool switched = false;
  // Only a locale that really writes a comma counts: "C.UTF-8" writes a point.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr &&
        std::string(std::localeconv()->decimal_point) == ",") {
      switched = true;
      break;
    }
  }
  // A candidate without a comma may have been set on the way, so the saved locale is put back.
  if (!switched) std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ("3.14", Format(3.14, "%g"));
  double value = 0;
  // With a comma as the decimal mark, plain scanf would stop at the point and read 3.
  EXPECT_NE(0, NOXUnicodeString("3.5").ConvertToNum(&value, "%le"));
  EXPECT_EQ(3.5, value);
  // The locale belongs to the whole process, so it is restored before the skip, which leaves the
  // function. The checks above are EXPECTs, so a failure still gets here.
  std::setlocale(LC_ALL, saved.c_str());
  if (!switched) GTEST_SKIP() << "no comma locale installed; checked in the C locale only";
}

TEST(UnicodeStringTest, DoubleTextsRoundTripAtSixDigits) {
  for (double v : {3.14159265, -1.5e-300, 6.02214076e23, 0.1, 1.0 / 3.0}) {
    double back = 0;
    ASSERT_NE(0, NOXUnicodeString(Format(v, "%g").c_str()).ConvertToNum(&back, "%le")) << v;
    // Texts are compared, not doubles: 1/3 prints as 0.333333, which reads back as another double
    // but prints the same again.
    EXPECT_EQ(Format(v, "%g"), Format(back, "%g")) << v;
  }
}

}  // namespace
