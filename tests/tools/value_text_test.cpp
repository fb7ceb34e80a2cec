// The reading by a type known at run time that `quorlan-vars set --type` rests on: which texts a
// type ignores, which it reads whole, which it reads as another value, and the plain text of the
// value it reads.
#include <gtest/gtest.h>

#include <string>

#include "NOXUnicodeString.h"
#include "format/VEKUtValueText.h"

namespace {

constexpr VEKUtTextReading kIgnored = VEKUtTextReading::kIgnored;
constexpr VEKUtTextReading kExact = VEKUtTextReading::kExact;
constexpr VEKUtTextReading kLoose = VEKUtTextReading::kLoose;

TEST(ValueTextTest, ReadingByType) {
  struct Case {
    VEKUtValueType type;
    const char* text;
    VEKUtTextReading reading;
    const char* value;  // what `value` holds afterwards
  } cases[] = {
      {VEKUtValueType::kBool, "1", kExact, "true"},
      {VEKUtValueType::kBool, "false", kExact, "false"},
      {VEKUtValueType::kBool, " 1", kIgnored, "untouched"},
      {VEKUtValueType::kInt, "-2147483648", kExact, "-2147483648"},
      {VEKUtValueType::kInt, "0", kExact, "0"},
      {VEKUtValueType::kInt, "-0", kLoose, "0"},
      {VEKUtValueType::kInt, "7 ", kLoose, "7"},
      {VEKUtValueType::kInt, "2147483648", kIgnored, "untouched"},
      {VEKUtValueType::kInt, "-", kIgnored, "untouched"},
      {VEKUtValueType::kDouble, "0.1", kExact, "0.1"},
      {VEKUtValueType::kDouble, "1E3", kExact, "1000"},
      {VEKUtValueType::kDouble, "-0", kExact, "-0"},
      {VEKUtValueType::kDouble, "1e300", kExact, "1e+300"},
      {VEKUtValueType::kDouble, "0.1000000000000000055511151231257827", kExact, "0.1"},
      {VEKUtValueType::kDouble, "inf", kExact, "inf"},
      {VEKUtValueType::kDouble, "nan", kExact, "nan"},
      {VEKUtValueType::kDouble, " 0.5", kLoose, "0.5"},
      {VEKUtValueType::kDouble, "0.5 ", kLoose, "0.5"},
      {VEKUtValueType::kDouble, "1e", kIgnored, "untouched"},
      {VEKUtValueType::kDouble, "1e999", kIgnored, "untouched"},
      {VEKUtValueType::kText, "", kExact, ""},
      {VEKUtValueType::kText, " any\ttext ", kExact, " any\ttext "},
      {VEKUtValueType::kText, "a\x01", kIgnored, "untouched"},
      {VEKUtValueType::kText, "\xC3", kIgnored, "untouched"},
  };
  for (const Case& c : cases) {
    NOXUnicodeString value("untouched");
    EXPECT_EQ(c.reading, ReadValueText(c.type, c.text, value)) << c.text;
    EXPECT_STREQ(c.value, value.ConvertToChar()) << c.text;
  }
}

}  // namespace
