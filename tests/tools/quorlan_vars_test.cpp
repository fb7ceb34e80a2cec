// quorlan-vars in real child processes, inside a fresh settings directory: what it prints, what
// it writes (read back with an independent XML reader), and that the library's probe program
// then starts from what the tool left in the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QuorlanVersion.h"
#include "support/ScopedEnvironment.h"
#include "support/StoredFile.h"
#include "tools/QuorlanVarsTest.h"

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

TEST_F(QuorlanVarsTest, PathIsTheFileTheLibraryWouldUse) {
  EXPECT_EQ(FileText() + "\n", Succeed({"path"}));
  EXPECT_EQ(FileText("VEKUtDebugVariablesTesting.xml") + "\n", Succeed({"path", "--testing"}));
  // The cast gives both list entries the type const char*, which the loop needs to deduce its
  // element type. With either setting the tool has no directory to work from: path and set both
  // exit with 2, and the last check shows that set left nothing behind in dir_.
  for (const char* setting : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnvironment unset("NOXUserSettingPath", setting);
    Fail({"path"}, 2);
    Fail({"set", "A", "1"}, 2);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(QuorlanVarsTest, ListShowsEveryElementInFileOrderWithColumnsAligned) {
  // Tab, newline and carriage return are written as character references because an XML reader
  // turns the raw characters in an attribute into spaces. The third element has no ToolTip, File
  // or Line, so its tooltip is blank and its location shrinks to ", line "; its IsDefault="1"
  // counts as true.
  Write(StoredDocument(
      Element("Zeta", "1", "false") + Element("A", "x&#9;y&#10;z&#13;&#1;", "true") +
      StoredElement("Name=\"\xC3\xA9t\xC3\xA9\" Value=\"long value\" IsDefault=\"1\"")));
  // Columns are as wide as their longest cell plus two spaces, counted in characters after
  // escaping. The value of A takes 13 characters once escaped, so VALUE is padded to 15. The third
  // name is five bytes but three characters, and gets three spaces to fill the six of the NAME
  // column.
  EXPECT_EQ(
      "NAME  VALUE          DEFAULT         TOOLTIP   LOCATION\n"
      "Zeta  1              no              tip Zeta  f.cpp, line 7\n"
      "A     x\\ty\\nz\\r\\x01  yes (not used)  tip A     f.cpp, line 7\n"
      "\xC3\xA9t\xC3\xA9   long value     yes (not used)            , line \n",
      Succeed({"list"}));
  // With no elements the headings alone set the widths, and an empty list is still a success.
  Write(StoredDocument(""));
  EXPECT_EQ("NAME  VALUE  DEFAULT  TOOLTIP  LOCATION\n", Succeed({"list"}));
}

TEST_F(QuorlanVarsTest, GetPrintsTheRawStoredText) {
  // The name A occurs twice, so the answer "last" shows that get takes the last match, as the
  // library does. The newline in B comes out as a real line break, where list would print \n.
  Write(StoredDocument(Element("A", "first", "false") + Element("B", "two&#10;lines", "true") +
                       Element("A", "last", "false")));
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {{"A", "last\n"}, {"B", "two\nlines (default, not used)\n"}};
  for (const Case& c : cases) EXPECT_EQ(c.expected, Succeed({"get", c.name})) << c.name;
  // Exit code 1 means that the request was understood but the name or the file is not there; usage
  // errors and unreadable files give 2 in the tests below.
  Fail({"get", "Missing"}, 1);
  Fail({"get", "A", "--testing"}, 1);  // no testing file
  Fail({"get", "A", "--file", (dir_ / "absent.xml").u8string()}, 1);
}

TEST_F(QuorlanVarsTest, SetChangesTheValueAndKeepsTheRest) {
  // Extra is not one of the six attributes in the comparison below, and the rewrite drops it. B
  // has just two attributes and must come back with the same two: a rewrite does not fill in what
  // an element lacks.
  Write(StoredDocument(
      StoredElement("Name=\"A\" ToolTip=\"tip\" Value=\"5\" IsDefault=\"true\" File=\"a.cpp\" "
                    "Line=\"12\" Extra=\"dropped\"") +
      StoredElement("Name=\"B\" Value=\"6\"")));
  Succeed({"set", "A", "7"});
  // The value -3 starts with a dash but is taken as a value, not as an unknown option, which would
  // exit with 2. Only arguments starting with two dashes need the "--" separator used in the next
  // test.
  Fail({"set", "C", "-3"}, 1);  // not in the file: only with --add
  Succeed({"set", "C", "-3", "--add"});
  StoredFile file = ReadStoredFile(File());
  ASSERT_TRUE(file.wellFormed);
  EXPECT_EQ("VEKUtDebugVariables", file.rootName);
  ASSERT_EQ(3u, file.elements.size());
  // Attributes are compared as an ordered list, so their order in the file is checked too.
  // IsDefault must turn false together with the new value, or the library would go on ignoring the
  // 7.
  EXPECT_EQ((Attributes{{"Name", "A"},
                        {"ToolTip", "tip"},
                        {"Value", "7"},
                        {"IsDefault", "false"},
                        {"File", "a.cpp"},
                        {"Line", "12"}}),
            file.elements[0]);
  EXPECT_EQ((Attributes{{"Name", "B"}, {"Value", "6"}}), file.elements[1]);
  // A name added from the command line has no declaration to copy from: the name itself serves as
  // tooltip, the file is empty and the line is 0.
  EXPECT_EQ((Attributes{{"Name", "C"},
                        {"ToolTip", "C"},
                        {"Value", "-3"},
                        {"IsDefault", "false"},
                        {"File", ""},
                        {"Line", "0"}}),
            file.elements[2]);
  // B still has no IsDefault attribute, yet its 6 is taken over as changed: a missing flag counts
  // as not default.
  EXPECT_EQ("A=7|changed\nB=6|changed\nC=-3|changed\n",
            Probe({"int:A:1", "int:B:1", "int:C:1", "print"}));
}

TEST_F(QuorlanVarsTest, SetCreatesTheFileAndKeepsAnyTextIntact) {
  // The text mixes markup characters, both quotes, a trailing backslash and the whitespace that
  // XML readers normalize in attributes. It survives only if the tool escapes all of these, which
  // the independent reader checks further down; reading back through get alone could hide an error
  // made the same way in both directions.
  const std::string value = "say \"hi\" & <bye>\n\ttab\r 'end' \\";
  ASSERT_FALSE(Exists());
  Fail({"set", "S", value}, 1);
  EXPECT_FALSE(Exists());
  Succeed({"set", "S", value, "--add"});
  // After "--" nothing is read as an option, so --add has to stand before it and --4 becomes the
  // value.
  Succeed({"set", "I", "--add", "--", "--4"});
  EXPECT_EQ(value + "\n", Succeed({"get", "S"}));
  EXPECT_EQ(value, ReadStoredFile(File()).Get("S", "Value"));
  EXPECT_EQ("I=--4|changed\nS=" + value + "|changed\n",
            Probe({"string:I:x", "string:S:x", "print"}));

  // --testing selects a second file beside the normal one. The last check makes sure that T did
  // not end up in the normal file as well.
  Succeed({"set", "T", "9", "--testing", "--add"});
  EXPECT_EQ("9", ReadStoredFile(File("VEKUtDebugVariablesTesting.xml")).Get("T", "Value"));
  EXPECT_EQ("<absent>", ReadStoredFile(File()).Get("T", "Value"));
}

TEST_F(QuorlanVarsTest, ResetLetsTheNextStartUseTheDeclaredDefault) {
  // Two elements named A: the library takes the last one that is not marked default, so both
  // must be marked.
  Write(StoredDocument(Element("A", "5", "false") + Element("B", "6", "false") +
                       Element("A", "8", "false")));
  EXPECT_EQ("A=8|changed\nB=6|changed\n", Probe({"int:A:1", "int:B:1", "print"}));
  Succeed({"reset", "A"});
  StoredFile file = ReadStoredFile(File());
  ASSERT_EQ(3u, file.elements.size());
  EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}), file.Names());
  // This reader's Get returns the first A, unlike the tool's get, which returns the last.
  EXPECT_EQ("5", file.Get("A", "Value"));  // the value stays; only the flag hides it
  // Had reset marked only the last A, the probe would fall back to the first one and print
  // A=5|changed.
  EXPECT_EQ("A=1|default\nB=6|changed\n", Probe({"int:A:1", "int:B:1", "print"}));

  // The whole text is compared, so a reset that finds no match may not even rewrite the file with
  // the same elements.
  const std::string before = Read();
  Fail({"reset", "Missing"}, 1);
  EXPECT_EQ(before, Read());

  Succeed({"reset", "--all"});
  for (const auto& element : ReadStoredFile(File()).elements) {
    // Index 3 relies on the attribute order Name, ToolTip, Value, IsDefault.
    EXPECT_EQ((std::pair<std::string, std::string>("IsDefault", "true")), element[3]);
  }
  EXPECT_EQ("A=1|default\nB=1|default\n", Probe({"int:A:1", "int:B:1", "print"}));

  std::filesystem::remove(File());
  // There is nothing to reset without a file, and reset must not create an empty one on the way.
  Fail({"reset", "--all"}, 1);
  Fail({"reset", "A"}, 1);
  EXPECT_FALSE(Exists());
}

TEST_F(QuorlanVarsTest, AFileThatCannotBeReadIsNeverWritten) {
  // The three contents fail in different ways: a second root element after a complete document, a
  // root that is never closed, and no text at all. The first is the risky one, since a tool that
  // stopped at the end of the first root would find A and then drop the rest on writing.
  const std::string broken = StoredDocument(Element("A", "5", "false")) + "<second/>";
  // reset --all is left out on purpose of this list, because it does replace a file that does not
  // parse; the last test covers that.
  const std::vector<std::vector<std::string>> commands = {
      {"list"}, {"get", "A"}, {"set", "A", "1"}, {"set", "A", "1", "--add"}, {"reset", "A"}};
  for (const std::string& content :
       {broken, std::string("<VEKUtDebugVariables>"), std::string("")}) {
    Write(content);
    for (const auto& command : commands) {
      Fail(command, 2);
      EXPECT_EQ(content, Read()) << command[0];
    }
  }
  // A directory in the file's place is an error of the file, hence 2. In the next call --add may
  // create a file, but not the folder it would stand in.
  std::filesystem::create_directory(dir_ / "folder.xml");
  Fail({"set", "A", "1", "--file", (dir_ / "folder.xml").u8string()}, 2);
  Fail({"set", "A", "1", "--add", "--file", (dir_ / "missing" / "x.xml").u8string()}, 2);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

// What an XML 1.0 file cannot hold is refused, not written into a file no reader accepts.
TEST_F(QuorlanVarsTest, SetRefusesTextsXmlCannotHold) {
  const std::string stored = StoredDocument(Element("A", "5", "false"));
  Write(stored);
  // Control characters only: a byte that is not UTF-8 cannot even reach a program's arguments
  // on Windows, where they are wide text.
  for (const char* text : {"a\x01", "\x1B[0m", "\x7F\x0C"}) {
    Fail({"set", "A", text}, 2);
    // None of these names is in the file, so a plain lookup would end with 1. The 2 shows that the
    // name is checked as XML text before it is looked up.
    Fail({"set", text, "1"}, 2);
    EXPECT_EQ(stored, Read());
  }
  // Tab is one of the few control characters that XML 1.0 allows, and text beyond ASCII is fine,
  // so the check must not refuse everything below a space.
  Succeed({"set", "A", "tab\there, caf\xC3\xA9"});
}

TEST_F(QuorlanVarsTest, UsageErrorsTouchNothing) {
  // Help does not excuse an unknown command, as the third entry shows. An option given twice is
  // refused even under two spellings, such as -o and --output, and an empty value after the equals
  // sign counts as missing.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"bogus"},
      {"bogus", "--help"},
      {"get"},
      {"get", "A", "B"},
      {"set", "A"},
      {"set", "A", "1", "2"},
      {"reset"},
      {"reset", "A", "--all"},
      {"list", "--all"},
      {"list", "extra"},
      {"path", "--file", "x.xml"},
      {"set", "A", "1", "--file"},
      {"set", "A", "1", "--file="},
      {"set", "A", "1", "--bogus"},
      {"set", "A", "1", "--file", "a.xml", "--testing"},
      {"set", "A", "1", "--file", "a.xml", "--file", "b.xml"},
      {"set", "A", "1", "--type"},
      {"set", "A", "1", "--type", "number"},
      {"set", "A", "1", "--type", "int", "--type", "bool"},
      {"get", "A", "--add"},
      {"list", "--type", "int"},
      {"reset", "A", "--raw"},
      {"export", "extra"},
      {"export", "--all", "--changed"},
      {"export", "--prefix", "A", "--all"},
      {"export", "--prefix="},
      {"export", "-o"},
      {"export", "-o", "a.xml", "--output", "b.xml"},
      {"export", "--add"},
      {"get", "A", "-o", "a.xml"},
      {"apply"},
      {"apply", "a.xml", "b.xml"},
      {"apply", "a.xml", "--type", "int"},
      {"diff"},
      {"diff", "a.xml", "b.xml", "c.xml"},
      {"diff", "a.xml", "--file", "b.xml"},
      {"diff", "a.xml", "--testing"},
      {"--live", "http://127.0.0.1:1/?token=t", "path"},
      {"--live", "http://127.0.0.1:1/?token=t", "export"},
      {"--live", "http://127.0.0.1:1/?token=t", "list", "--file", "a.xml"},
      {"--live", "http://127.0.0.1:1/?token=t", "get", "A", "--testing"},
      {"--live", "http://127.0.0.1:1/?token=t", "set", "A", "1", "--add"},
      {"--live", "http://127.0.0.1:1/?token=t", "set", "A", "1", "--type", "int"},
      {"--live", "http://127.0.0.1:1/?token=t", "set", "A", "1", "--raw"},
      {"--live", "http://127.0.0.1:1/?token=t", "set", "A"},
      {"--live", "http://127.0.0.1:1/?token=t", "reset"},
      {"--live", "http://127.0.0.1:1/?token=t", "reset", "A", "--all"},
      {"--live", "http://127.0.0.1:1/?token=t", "list", "--all"},
      {"--live", "http://127.0.0.1:1/?token=t", "--live", "http://127.0.0.1:2/?token=t", "list"},
      {"--live"},
  };
  // The directory is empty, so a well-formed get, or a set without --add, would exit with 1 here.
  // Getting 2 means that the arguments themselves were refused.
  for (const auto& arguments : cases) Fail(arguments, 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(QuorlanVarsTest, HelpGoesToStandardOutput) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                    {"-h"},
                                                    {"set", "--help"},
                                                    {"--help", "reset"},
                                                    {"get", "-h"}}) {
    const std::string output = Succeed(arguments);
    // Position 0 means that the output starts with the usage text, with no message in front.
    EXPECT_EQ(0u, output.find("Usage:\n")) << arguments[0];
  }
  EXPECT_NE(std::string::npos, Succeed({"set", "--help"}).find("set NAME VALUE"));
  EXPECT_NE(std::string::npos, Succeed({"set", "-h"}).find("--type bool|int|double|text"));
  EXPECT_NE(std::string::npos, Succeed({"set", "-h"}).find("--raw"));
  for (const char* usage :
       {"export [--changed | --all | --prefix P] [-o FILE]", "apply PRESET", "diff A [B]"}) {
    // The command is the first word of its usage line: "apply PRESET" gives "apply".
    const std::string command = std::string(usage).substr(0, std::string(usage).find(' '));
    EXPECT_NE(std::string::npos, Succeed({command, "--help"}).find(usage)) << usage;
    EXPECT_NE(std::string::npos, Succeed({"--help"}).find(usage)) << usage;
  }
  EXPECT_NE(std::string::npos, Succeed({"--help"}).find("quorlan-vars --live URL list"));
  EXPECT_EQ("quorlan-vars " QUORLAN_VERSION "\n", Succeed({"--version"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(QuorlanVarsTest, SetOfANameTheFileDoesNotHoldSuggestsTheClosest) {
  Write(StoredDocument(Element("Solver.MaxIterations", "5", "false") +
                       Element("Mesh.ShowEdges", "true", "false") +
                       Element("Output.Trace", "1", "false")));
  const std::string before = Read();
  struct Case {
    const char* typed;
    const char* suggested;  // empty: no name is close
  } cases[] = {{"Solver.MaxIter", "'Solver.MaxIterations'"},
               {"solver.maxiterations", "'Solver.MaxIterations'"},
               {"Mesh.ShowEdge", "'Mesh.ShowEdges'"},
               {"Completely.Else", ""}};
  for (const Case& c : cases) {
    ToolResult result = Vars({"set", c.typed, "1"});
    EXPECT_EQ(1, result.exitCode) << c.typed;
    // Both sides are truth values, so this one check demands a suggestion where one is expected
    // and forbids it where none is close. The second case differs from the stored name only in
    // letter case.
    EXPECT_EQ(*c.suggested != '\0', result.error.find("did you mean") != std::string::npos)
        << result.error;
    if (*c.suggested != '\0') {
      EXPECT_NE(std::string::npos, result.error.find(c.suggested)) << result.error;
    }
    EXPECT_NE(std::string::npos, result.error.find("--add")) << result.error;
  }
  EXPECT_EQ(before, Read());
}

TEST_F(QuorlanVarsTest, SetAndResetSayWhatTheyChanged) {
  Write(StoredDocument(Element("A", "5", "false") + Element("B", "6", "true")));
  const std::string path = FileText();
  // The steps build on one file and depend on their order. A gets 7, B leaves its default state, C
  // is added, and A is then marked default. That leaves B and C for the final reset --all, which
  // therefore reports 2 of 3.
  EXPECT_EQ("A: 5 -> 7 in " + path + "\n" +
                "not checked against a type, since the file records none; --type "
                "bool|int|double|text checks\n",
            Succeed({"set", "A", "7"}));
  EXPECT_EQ("B: 6 (default, not used) -> 8 in " + path + "\n",
            Succeed({"set", "B", "8", "--type", "int"}));
  EXPECT_EQ("C: added with x in " + path + "\n",
            Succeed({"set", "C", "x", "--add", "--type=text"}));
  EXPECT_EQ("A: marked default in " + path + ": the next start uses its declared default\n",
            Succeed({"reset", "A"}));
  EXPECT_EQ("A: already marked default in " + path + "\n", Succeed({"reset", "A"}));
  EXPECT_EQ(
      "marked 2 of 3 elements default in " + path + ": the next start uses the declared defaults\n",
      Succeed({"reset", "--all"}));
}

// --type stores a text only when the variable reads all of it as the value: what it takes, the
// library's probe then reads back as that value, and what it refuses leaves the file as it was.
TEST_F(QuorlanVarsTest, TypeStoresOnlyWhatTheVariableReadsWhole) {
  struct Case {
    const char* type;
    const char* text;
    const char* read;  // the value the probe reads after the set; null when the text is ignored
    bool whole;        // the variable reads the whole text: stored without --raw
  } cases[] = {
      {"bool", "1", "true", true},
      {"bool", "false", "false", true},
      {"bool", "TRUE", nullptr, false},
      {"bool", "yes", nullptr, false},
      {"bool", "", nullptr, false},
      {"int", "42", "42", true},
      {"int", "-7", "-7", true},
      {"int", "-2147483648", "-2147483648", true},
      {"int", "1.5", "1", false},
      {"int", "12abc", "12", false},
      {"int", "1e3", "1", false},
      {"int", "0x10", "0", false},
      {"int", " -7", "-7", false},
      {"int", "+7", "7", false},
      {"int", "007", "7", false},
      {"int", "abc", nullptr, false},
      {"int", "99999999999", nullptr, false},
      {"double", "1e-6", "1e-06", true},
      {"double", "1e3", "1000", true},
      {"double", "-2.5", "-2.5", true},
      {"double", "0.123456789", "0.123457", true},
      {"double", "1,5", "1", false},
      {"double", "0.5abc", "0.5", false},
      {"double", "+2", "2", false},
      {"double", "0x1p3", "8", false},
      {"double", "x1", nullptr, false},
      {"text", "", "", true},
  };
  for (const Case& c : cases) {
    const std::string shown = std::string(c.type) + " '" + c.text + "'";
    const std::string kind = std::string(c.type) == "text" ? "string" : c.type;
    // A default unlike the value, so that the probe shows the stored one was taken over.
    const std::string read = c.read != nullptr ? c.read : "";
    // Numbers start from 3 because no case reads as 3; a new numeric case that does would need
    // another default here.
    const std::string initial = kind == "bool"     ? (read == "true" ? "false" : "true")
                                : kind == "string" ? "x"
                                                   : "3";
    for (const bool raw : {false, true}) {
      // Each pass starts from an element marked default, so the probe reports "changed" only if
      // set also cleared the flag.
      Write(StoredDocument(Element("V", "0", "true")));
      const std::string before = Read();
      std::vector<std::string> arguments = {"set", "V", c.text, "--type", c.type};
      if (raw) arguments.push_back("--raw");
      ToolResult result = Vars(arguments);
      // --raw lets a partly read text through but not one the variable would ignore. For int,
      // "1.5" is refused in the first pass and stored in the second, where the probe reads 1;
      // "abc" is refused in both.
      if (c.read == nullptr || (!c.whole && !raw)) {
        EXPECT_EQ(2, result.exitCode) << shown;
        EXPECT_EQ(before, Read()) << shown;
        continue;
      }
      EXPECT_EQ(0, result.exitCode) << shown << ": " << result.error;
      // The file must hold the text as typed, not the value read from it: with --raw, "12abc"
      // stays "12abc" while the probe sees 12.
      EXPECT_EQ(c.text, ReadStoredFile(File()).Get("V", "Value")) << shown;
      EXPECT_EQ("V=" + read + "|changed\n", Probe({kind + ":V:" + initial, "print"})) << shown;
    }
  }
}

// A refusal says what the variable would make of the text and what to write instead.
TEST_F(QuorlanVarsTest, TypeRefusalsSayWhatTheVariableReads) {
  Write(StoredDocument(Element("V", "0", "false")));
  struct Case {
    const char* type;
    const char* text;
    const char* message;
  } cases[] = {
      {"int", "1.5",
       "quorlan-vars: '1.5' is read by an int variable as 1; write 1, or pass --raw to store the "
       "text as it is; nothing was changed\n"},
      {"double", "1,5",
       "quorlan-vars: '1,5' is read by a double variable as 1; write 1, or pass --raw to store "
       "the text as it is; nothing was changed\n"},
      {"double", "0.123456789abc",
       "quorlan-vars: '0.123456789abc' is read by a double variable as 0.123456789; write "
       "0.123456789, or pass --raw to store the text as it is; nothing was changed\n"},
      {"int", "abc",
       "quorlan-vars: 'abc' is not an int value: an int variable reads a decimal integer within "
       "32 bits, such as 42 or -7; it would ignore this text and keep its value; nothing was "
       "changed\n"},
      {"bool", "yes",
       "quorlan-vars: 'yes' is not a bool value: a bool variable reads exactly true, 1, false or "
       "0; it would ignore this text and keep its value; nothing was changed\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.message, Vars({"set", "V", c.text, "--type", c.type}).error);
  }
  // The old value shown is still 0, so none of the refusals above touched the file.
  EXPECT_EQ(
      "V: 0 -> 12abc in " + FileText() + "\nstored as it is: an int variable reads it as 12\n",
      Succeed({"set", "V", "12abc", "--type", "int", "--raw"}));
}

TEST_F(QuorlanVarsTest, PathSaysWhenTheDevelopmentStageIsOff) {
  ScopedEnvironment off("NOXDevelopmentStage", "0");
  ToolResult result = Vars({"path"});
  EXPECT_EQ(0, result.exitCode);
  // The path stands alone on standard output and the remark goes to the error stream, so a script
  // that captures the output gets a usable path.
  EXPECT_EQ(FileText() + "\n", result.output);
  EXPECT_NE(std::string::npos, result.error.find("NOXDevelopmentStage is off")) << result.error;
}

// The file's text in UTF-16 or UTF-32 with its byte order mark, from UTF-8 of characters below
// U+0800.
std::string Encoded(const std::string& utf8, size_t unit, bool bigEndian) {
  std::string bytes;
  const auto append = [&bytes, unit, bigEndian](unsigned c) {
    for (size_t i = 0; i < unit; ++i) {
      // The shift picks which byte of the unit comes next. For two bytes in big-endian order it is
      // 8, then 0, so 0xFEFF becomes FE FF; in little-endian order it is 0, then 8, giving FF FE.
      const size_t shift = 8 * (bigEndian ? unit - 1 - i : i);
      bytes += static_cast<char>((c >> shift) & 0xFF);
    }
  };
  append(0xFEFF);
  for (size_t at = 0; at < utf8.size(); ++at) {
    const unsigned char lead = static_cast<unsigned char>(utf8[at]);
    // A lead byte of 0x80 or more is taken as the start of a two-byte sequence, and ++at consumes
    // the second byte. For C3 A9 that is 3 shifted left by 6, or 0xC0, combined with 0x29: U+00E9.
    // Longer sequences would decode wrongly.
    append(lead < 0x80 ? lead : ((lead & 0x1F) << 6) | (utf8[++at] & 0x3F));
  }
  return bytes;
}

TEST_F(QuorlanVarsTest, AFileThatDoesNotParseNamesThePositionAndTheWaysOut) {
  // Broken on line 3, after a tab and two characters of two bytes each in UTF-8: columns count
  // characters, so "Other" starts in column 14 in every encoding.
  const std::string broken = "<VEKUtDebugVariables>\n" + Element("A", "5", "false") +
                             "\n\t<a x=\"\xC3\xA9\xC3\xA9\"></Other>\n</VEKUtDebugVariables>\n";
  // The plain text must stay last in this list: the steps after the loop work on the file it
  // leaves, and the .bad copy is compared with it. Counting bytes instead of characters would
  // report column 16 for the UTF-8 forms.
  for (const std::string& bytes :
       {"\xEF\xBB\xBF" + broken, Encoded(broken, 2, false), Encoded(broken, 2, true),
        Encoded(broken, 4, false), Encoded(broken, 4, true), broken}) {
    Write(bytes);
    ToolResult result = Vars({"list"});
    EXPECT_EQ(2, result.exitCode);
    EXPECT_NE(std::string::npos, result.error.find("Start-end tags mismatch at line 3, column 14;"))
        << result.error;
  }
  ToolResult result = Vars({"list"});
  for (const char* part : {"by hand", "reset --all", ".bad"}) {
    EXPECT_NE(std::string::npos, result.error.find(part)) << part << ": " << result.error;
  }
  // reset --all starts over: the broken file kept aside, an empty one in its place.
  EXPECT_NE(std::string::npos, Succeed({"reset", "--all"}).find(".bad"));
  EXPECT_EQ(broken, Read("VEKUtDebugVariables.xml.bad"));
  StoredFile file = ReadStoredFile(File());
  EXPECT_TRUE(file.wellFormed);
  EXPECT_TRUE(file.elements.empty());
  // The new file holds no elements, so the variable starts with its declared 1.
  EXPECT_EQ("A=1|default\n", Probe({"int:A:1", "print"}));
}

}  // namespace
