// Standard texts in and out of the framework's string and a text variable. The first test is
// also a compile test: each line is a form application code writes, and an ambiguous conversion
// would stop the file from compiling.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "VEKUtDebugVariable.h"
#include "VEKUtDebugVariableString.h"
#include "support/SettingsDirectory.h"

namespace {

class StdStringTextTest : public SettingsDirectory {};

TEST_F(StdStringTextTest, UsualFormsCompileAndMeanWhatTheySay) {
  VEKUtDebugVariableString gText("S.Text", "", "start", "s.cpp", 1);
  gText = std::string("a");
  EXPECT_TRUE(gText == std::string("a"));
  EXPECT_TRUE(gText.GetValue() == std::string_view("a"));
  gText = std::string_view("b");
  std::string s = gText.GetValue();
  EXPECT_EQ("b", s);
  EXPECT_TRUE(gText == "b");
  EXPECT_TRUE(gText != std::string_view("a"));
  gText = "c";  // a literal still picks the one conversion it always had
  EXPECT_EQ("c", gText.GetValue().ToStdString());
  EXPECT_TRUE(gText == NOXUnicodeString("c"));

  NOXUnicodeString text = std::string("x");
  text = std::string_view("y");
  EXPECT_TRUE(text == std::string("y"));
  EXPECT_TRUE(text == "y");
  EXPECT_FALSE(text != NOXUnicodeString("y"));
  text = "z";
  EXPECT_EQ(std::string_view("z"), text.View());
  const std::string joined = std::string("<") + text.ToStdString() + ">";
  EXPECT_EQ("<z>", joined);

  bool found = VEKUtDebugVariable::SetValue("S.Text", std::string("by name"), false);
  EXPECT_TRUE(found);
  NOXUnicodeString read;
  EXPECT_TRUE(VEKUtDebugVariable::GetValue(std::string("S.Text"), read));
  EXPECT_EQ("by name", read.ToStdString());
}

// Short texts live in the object and long ones on the heap: both keep every byte.
TEST_F(StdStringTextTest, NonAsciiUtf8RoundTrips) {
  const std::string texts[] = {"", "é", "Grüße, 東京", "naïve café déjà vu — 😀 over fifteen bytes"};
  VEKUtDebugVariableString variable("S.Utf8", "", "", "s.cpp", 2);
  for (const std::string& text : texts) {
    EXPECT_EQ(text, NOXUnicodeString(text).ToStdString());
    EXPECT_EQ(text, NOXUnicodeString(std::string_view(text)).View());
    variable = text;
    EXPECT_EQ(text, std::string(variable.GetValue())) << text;
    EXPECT_EQ(text, variable.GetValueString().ToStdString()) << text;
  }
}

// The length is kept beside the bytes, so a zero inside a standard text survives the framework's
// string; a text variable refuses it, as the stored-value file could not carry it.
TEST_F(StdStringTextTest, EmbeddedZeroIsKeptByTheStringAndRefusedByAVariable) {
  const std::string withZero("ab\0cd", 5);
  const NOXUnicodeString text(withZero);
  EXPECT_EQ(5, text.GetLengthInByte());
  EXPECT_EQ(withZero, text.ToStdString());
  EXPECT_FALSE(text == "ab") << "the C-text comparison sees the whole length";
  VEKUtDebugVariableString variable("S.Zero", "", "kept", "s.cpp", 3);
  EXPECT_FALSE(Writes([&] { variable = withZero; }));
  EXPECT_EQ("kept", variable.GetValue().ToStdString());
}

}  // namespace
