// The stored-value file across processes: each case runs the probe program in a fresh process,
// with a prepared file and environment, and checks what it printed and what it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProbeTest.h"
#include "support/StoredFile.h"

namespace {

using StoredValuesTest = ProbeTest;

// Declaring and printing alone create no file. The first saved change writes every declared
// variable, so B is in the file too, marked as default, although only A was set.
TEST_F(StoredValuesTest, FirstSavedChangeCreatesTheFile) {
  EXPECT_EQ("A=1|default\nB=false|default\n", Probe({"int:A:1", "bool:B:false", "print"}));
  EXPECT_FALSE(Exists());
  Probe({"int:A:1", "bool:B:false", "set:A:5"});
  StoredFile file = ReadStoredFile(File());
  ASSERT_TRUE(file.wellFormed);
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), file.Names());
  EXPECT_EQ("5", file.Get("A", "Value"));
  EXPECT_EQ("false", file.Get("A", "IsDefault"));
  EXPECT_EQ("true", file.Get("B", "IsDefault"));
  EXPECT_EQ("A=5|changed\nB=false|default\n", Probe({"int:A:1", "bool:B:false", "print"}));
}

TEST_F(StoredValuesTest, StoredTextsAreAdoptedWithoutAWrite) {
  Write(StoredDocument(StoredElement("B", "1") + StoredElement("I", "-12") +
                       StoredElement("D", "3.14159265") + StoredElement("S", "stored") +
                       StoredElement("Unused", "9")));
  // The time is compared as well as the content, because a rewrite with the same bytes would leave
  // the content equal. A save would also have dropped the undeclared element Unused.
  auto before = std::filesystem::last_write_time(File());
  std::string content = Read();
  // The output is in name order, not in the order of declaration: D comes before I.
  EXPECT_EQ("B=true|changed\nD=3.14159|changed\nI=-12|changed\nS=stored|changed\n",
            Probe({"bool:B:false", "int:I:0", "double:D:0", "string:S:x", "print"}));
  EXPECT_EQ(content, Read());
  EXPECT_EQ(before, std::filesystem::last_write_time(File()));
}

TEST_F(StoredValuesTest, IsDefaultTextsThatHideAValue) {
  struct Case {
    const char* isDefault;
    bool hidden;
  } cases[] = {{"true", true},  {"1", true}, {"false", false}, {"0", false},
               {"TRUE", false}, {"", false}, {" true", false}};
  for (const Case& c : cases) {
    Write(StoredDocument(StoredElement("I", "5", c.isDefault)));
    EXPECT_EQ(c.hidden ? "I=1|default\n" : "I=5|changed\n", Probe({"int:I:1", "print"}))
        << "IsDefault=\"" << c.isDefault << "\"";
  }
  Write(StoredDocument("<VEKUtDebugVariable Name=\"I\" Value=\"5\"/>"));
  EXPECT_EQ("I=5|changed\n", Probe({"int:I:1", "print"})) << "absent IsDefault";
}

TEST_F(StoredValuesTest, ShapeOfTheFile) {
  // The last of several elements with one name wins; the root's name is not checked; nested and
  // foreign elements do not disturb the rest.
  Write(StoredDocument(StoredElement("I", "2") +
                           "<Other><VEKUtDebugVariable Name=\"S\" Value=\"deep\"/></Other>" +
                           StoredElement("I", "3"),
                       "", "SomethingElse"));
  EXPECT_EQ("I=3|changed\nS=deep|changed\n", Probe({"int:I:1", "string:S:x", "print"}));
}

TEST_F(StoredValuesTest, TextsTheTypeDoesNotAcceptKeepTheDefault) {
  struct Case {
    const char* type;
    const char* text;
    const char* expected;
  } cases[] = {
      {"bool", "TRUE", "V=false|default\n"},   {"bool", "", "V=false|default\n"},
      {"bool", "yes", "V=false|default\n"},    {"int", "abc", "V=4|default\n"},
      {"int", "99999999999", "V=4|default\n"}, {"double", "1e999", "V=4|default\n"},
      {"double", "abc", "V=4|default\n"},      {"int", " 12abc", "V=12|changed\n"},
  };
  // Numbers out of range, such as 99999999999 for an int, are refused as a whole and not clamped.
  // Leading space and trailing letters are tolerated, so " 12abc" gives 12.
  for (const Case& c : cases) {
    Write(StoredDocument(StoredElement("V", c.text)));
    // The defaults differ from what an accepted text would give: a bool text taken as true would
    // show against false, and 12 shows against 4.
    std::string declared =
        std::string(c.type) + (std::string(c.type) == "bool" ? ":V:false" : ":V:4");
    EXPECT_EQ(c.expected, Probe({declared, "print"})) << c.type << " \"" << c.text << "\"";
  }
}

TEST_F(StoredValuesTest, OutsideTheDevelopmentStageNothingIsReadOrWritten) {
  Write(StoredDocument(StoredElement("I", "5")));
  std::string content = Read();
  SetStage("0");
  EXPECT_EQ("I=1|default\nI2=3|changed\n", Probe({"int:I:1", "int:I2:2", "set:I2:3", "print"}));
  EXPECT_EQ(content, Read());
}

TEST_F(StoredValuesTest, StageTurnedOnAfterStartUpReadsAtTheFirstLookup) {
  Write(StoredDocument(StoredElement("I", "5")));
  SetStage("0");
  EXPECT_EQ("I=5|changed\n", Probe({"env:NOXDevelopmentStage:1", "int:I:1", "print"}));
}

TEST_F(StoredValuesTest, FileIsReadOnceAndTheTableKeepsWhatWasRead) {
  Write(StoredDocument(StoredElement("I", "5")));
  // A value saved later in the same process is not what a new variable of that name gets.
  EXPECT_EQ("I=5|changed\n", Probe({"int:I:1", "set:I:6", "drop:I", "int:I:1", "print"}));
  // The file already holds 6, so the 5 printed above came from the table read at the first load
  // and not from a second read.
  EXPECT_EQ("6", ReadStoredFile(File()).Get("I", "Value"));
}

// A save writes the whole file anew from the declared variables and does not merge with the old
// content, so Gone is lost although nothing touched it.
TEST_F(StoredValuesTest, ASaveDropsVariablesThatAreNotDeclared) {
  Write(StoredDocument(StoredElement("I", "5") + StoredElement("Gone", "7")));
  Probe({"int:I:1", "set:I:2"});
  StoredFile file = ReadStoredFile(File());
  EXPECT_EQ(std::vector<std::string>{"I"}, file.Names());
}

TEST_F(StoredValuesTest, DoublesKeepSixSignificantDigits) {
  Probe({"double:D:0", "set:D:3.14159265"});
  EXPECT_EQ("D=3.14159|changed\n", Probe({"double:D:0", "print"}));
}

TEST_F(StoredValuesTest, TestingModeSwitchesFilesAndResets) {
  Write(StoredDocument(StoredElement("I", "5")));
  std::string content = Read();
  // SetTesting puts I, already loaded as 5, back to its default 1, and J, declared afterwards,
  // starts at its default as well.
  EXPECT_EQ("I=1|default\nJ=1|default\n", Probe({"int:I:1", "testing", "int:J:1", "print"}));
  Probe({"int:I:1", "testing", "set:I:8", "testing", "print"});
  EXPECT_EQ(content, Read()) << "the normal file is left as it was";
  StoredFile testing = ReadStoredFile(File("VEKUtDebugVariablesTesting.xml"));
  ASSERT_TRUE(testing.wellFormed);
  EXPECT_EQ("8", testing.Get("I", "Value"));
  EXPECT_EQ("I=1|default\n", Probe({"int:I:1", "testing", "set:I:8", "testing", "print"}))
      << "a second SetTesting resets again";
  // The testing file is never read, not even by the process that wrote it.
  EXPECT_EQ("I=1|default\n", Probe({"testing", "int:I:1", "print"}));
}

TEST_F(StoredValuesTest, TestingBeforeTheFirstLoadKeepsTheNormalFileUnread) {
  Write(StoredDocument(StoredElement("I", "5")));
  SetStage("0");
  EXPECT_EQ("I=1|default\n", Probe({"int:I:3", "testing", "env:NOXDevelopmentStage:1", "drop:I",
                                    "int:I:1", "print"}));
}

TEST_F(StoredValuesTest, AttributeTextsComeBackExactly) {
  // An XML parser turns a raw tab or line break inside an attribute into a space, so these have to
  // be written as character references to come back. The ampersand needs escaping too, or "&amp;"
  // would return as "&". The empty text differs from the default and has to come back as a changed
  // value, not as a missing one.
  const char* texts[] = {"quote \" and apostrophe '",
                         "a & b < c > d",
                         "  leading and trailing  ",
                         "tab\there",
                         "line\nbreak",
                         "carriage\rreturn",
                         "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
                         "&amp; stays literal",
                         ""};
  for (const char* text : texts) {
    Probe({"string:S:default", std::string("set:S:") + text});
    EXPECT_EQ(std::string("S=") + text + "|changed\n", Probe({"string:S:default", "print"}))
        << text;
  }
}

TEST_F(StoredValuesTest, UnreadableFileIsKeptBesideBeforeTheFirstSave) {
  // The text ends before its element is closed, so no value is taken from it, not even the
  // readable 5.
  const std::string broken = "<VEKUtDebugVariables><VEKUtDebugVariable Name=\"I\" Value=\"5\"";
  Write(broken);
  EXPECT_EQ("I=1|default\n", Probe({"int:I:1", "print"}));
  EXPECT_EQ(broken, Read()) << "reading alone changes nothing";
  // The first save would replace the broken file, so its bytes are kept under the .bad name, where
  // they can still be recovered, and a fresh file takes its place.
  Probe({"int:I:1", "set:I:2"});
  EXPECT_EQ(broken, Read("VEKUtDebugVariables.xml.bad"));
  EXPECT_EQ("2", ReadStoredFile(File()).Get("I", "Value"));
}

TEST_F(StoredValuesTest, NoSettingsDirectoryMeansNoFile) {
  ScopedEnvironment empty("NOXUserSettingPath", "");
  std::filesystem::path here = std::filesystem::current_path();
  // The child inherits the working directory. From inside dir_, a file written to a relative path
  // would land where the last check looks for it.
  std::filesystem::current_path(dir_);
  EXPECT_EQ("I=2|changed\n", Probe({"int:I:1", "set:I:2", "print"}));
  // The working directory belongs to the whole process, so it is put back before other tests run.
  std::filesystem::current_path(here);
  EXPECT_TRUE(std::filesystem::is_empty(dir_)) << "nothing lands in the working directory";
}

}  // namespace
