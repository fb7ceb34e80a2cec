// quorlan-vars export, apply and diff on files that the library's probe program wrote, and the
// probe then reading back what the tool wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScopedEnvironment.h"
#include "support/StoredFile.h"
#include "tools/QuorlanVarsTest.h"

namespace {

// A text that the writer must escape: quotes, markup, a line break.
const char kLabel[] = "say \"hi\" & <bye>\n'end'";
// Only the line break is escaped, as a backslash and an n; quotes and markup stay as they are,
// unlike in the stored XML.
const char kShownLabel[] = "say \"hi\" & <bye>\\n'end'";  // as one line of output shows it

class QuorlanVarsPresetsTest : public QuorlanVarsTest {
 protected:
  // The probe's variables, declared with their defaults, then `steps`.
  std::string ProbeVariables(const std::vector<std::string>& steps) {
    // Each entry is type, name and default. SolverX.Depth begins with the letters of "Solver"
    // without belonging to that group, which lets the export test tell a prefix of name parts from
    // a prefix of characters.
    std::vector<std::string> all = {"bool:Mesh.ShowEdges:false", "string:Output.Label:plain",
                                    "int:Solver.MaxIterations:100", "double:Solver.Relaxation:0.5",
                                    "int:SolverX.Depth:3"};
    all.insert(all.end(), steps.begin(), steps.end());
    return Probe(all);
  }

  // The stored file as the library writes it after a tuning: three values changed, two at their
  // defaults. Gives what the probe then starts from.
  std::string Tune() {
    ProbeVariables({"set:Solver.MaxIterations:250", std::string("set:Output.Label:") + kLabel,
                    "set:SolverX.Depth:4"});
    // A second run of the probe, so what it prints comes from the saved file and not from the
    // memory of the run that set the values.
    return ProbeVariables({"print"});
  }

  std::string Path(const char* name) const { return File(name).u8string(); }
};

// With no option, export selects what --changed does: the three tuned values. A prefix selects by
// name alone, so Solver.Relaxation is exported though it is at its default, and "Solver" leaves
// out SolverX.Depth. A prefix that matches nothing still succeeds, with a well-formed file that
// has no elements.
TEST_F(QuorlanVarsPresetsTest, ExportWritesTheSelectedElementsAsAStoredFile) {
  Fail({"export"}, 1);  // no stored file yet
  const std::string tuned = Tune();
  const StoredFile stored = ReadStoredFile(File());
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> names;
  } cases[] = {
      {{}, {"Output.Label", "Solver.MaxIterations", "SolverX.Depth"}},
      {{"--changed"}, {"Output.Label", "Solver.MaxIterations", "SolverX.Depth"}},
      {{"--all"}, stored.Names()},
      {{"--prefix", "Solver"}, {"Solver.MaxIterations", "Solver.Relaxation"}},
      {{"--prefix=Solver."}, {"Solver.MaxIterations", "Solver.Relaxation"}},
      {{"--prefix", "Solver.Relaxation"}, {"Solver.Relaxation"}},
      {{"--prefix", "Nothing"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"export"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const std::string shown = arguments.size() > 1 ? arguments[1] : "(none)";
    const std::string preset = Succeed(arguments);
    Write(preset, "preset.xml");
    const StoredFile file = ReadStoredFile(File("preset.xml"));
    EXPECT_TRUE(file.wellFormed) << shown;
    EXPECT_EQ("VEKUtDebugVariables", file.rootName) << shown;
    ASSERT_EQ(c.names, file.Names()) << shown;
    // Each element whole, as the stored file holds it.
    for (size_t i = 0; i < c.names.size(); ++i) {
      // Goes over the exported attributes only, so one that export dropped would pass unseen; the
      // count of six after the loop catches that.
      for (const auto& [attribute, value] : file.elements[i]) {
        EXPECT_EQ(stored.Get(c.names[i], attribute.c_str()), value) << shown << " " << attribute;
      }
      EXPECT_EQ(6u, file.elements[i].size()) << shown;
    }
    // -o writes the same bytes to a file.
    arguments.insert(arguments.end(), {"-o", Path("out.xml")});
    // With -o, standard output carries the summary in place of the XML, such as "exported 3 of 5"
    // for the changed values.
    EXPECT_EQ(0u, Succeed(arguments).find("exported " + std::to_string(c.names.size()) + " of 5"))
        << shown;
    EXPECT_EQ(preset, Read("out.xml")) << shown;
  }
  // The library starts from a preset of the changed values as it did from the whole file.
  Write(Succeed({"export"}));
  // The stored file now holds three elements. The two variables missing from it start from their
  // declared defaults, which is what their elements marked default gave before.
  EXPECT_EQ(tuned, ProbeVariables({"print"}));
  // The label is compared unescaped, with its real line break, so it has survived the library's
  // writer, the tool and the library's reader.
  EXPECT_NE(std::string::npos, tuned.find(std::string("Output.Label=") + kLabel + "|changed"));
}

TEST_F(QuorlanVarsPresetsTest, ApplyPutsThePresetsValuesBack) {
  const std::string tuned = Tune();
  Succeed({"export", "--all", "-o", Path("preset.xml")});
  // Moves three of the five variables away from the preset, one of them by marking it default.
  // SolverX.Depth stays at 4 and Solver.Relaxation at its default, hence "3 of 5 names changed"
  // below.
  ProbeVariables({"set:Solver.MaxIterations:5", "reset:Output.Label", "set:Mesh.ShowEdges:true"});
  // Without this check, an apply that did nothing could pass the comparison at the end.
  ASSERT_NE(tuned, ProbeVariables({"print"}));
  EXPECT_EQ(
      "Mesh.ShowEdges: true -> (default)\n"
      "Output.Label: (default) -> " +
          std::string(kShownLabel) +
          "\n"
          "Solver.MaxIterations: 5 -> 250\n"
          "applied " +
          Path("preset.xml") + " to " + FileText() + ": 3 of 5 names changed, 0 added\n",
      Succeed({"apply", Path("preset.xml")}));
  // Mesh.ShowEdges is back at its default too: the preset has to carry elements marked default,
  // hence --all in the export above.
  EXPECT_EQ(tuned, ProbeVariables({"print"}));
  // Applied once more, it changes nothing and leaves the file as it is.
  const std::string before = Read();
  EXPECT_NE(std::string::npos, Succeed({"apply", Path("preset.xml")}).find("0 of 5 names changed"));
  EXPECT_EQ(before, Read());
}

// Of several preset elements of one name the library takes the last not marked default; every
// stored element of that name takes its value.
TEST_F(QuorlanVarsPresetsTest, ApplyTakesWhatTheLibraryWouldReadFromThePreset) {
  // A is stored twice, the second time marked default, to show that apply updates both elements
  // and not just the one in use.
  Write(StoredDocument(Element("A", "1", "false") + Element("B", "2", "false") +
                       Element("A", "1", "true")));
  // The last A, 8, is marked default and so is passed over, which leaves 7. B has no tooltip here
  // and spells its mark as "1".
  Write(StoredDocument(Element("A", "7", "false") + Element("A", "8", "true") +
                       StoredElement("Name=\"B\" Value=\"2\" IsDefault=\"1\"")),
        "preset.xml");
  Succeed({"apply", Path("preset.xml")});
  const StoredFile file = ReadStoredFile(File());
  ASSERT_EQ((std::vector<std::string>{"A", "B", "A"}), file.Names());
  // Indexes 2 and 3 are Value and IsDefault, in the order in which Element writes the attributes.
  for (const size_t i : {0, 2}) {
    EXPECT_EQ("7", file.elements[i][2].second);
    EXPECT_EQ("false", file.elements[i][3].second);
  }
  // The preset's "1" is stored as "true", and the tooltip that the preset lacks is kept from the
  // stored element.
  EXPECT_EQ("true", file.Get("B", "IsDefault"));
  EXPECT_EQ("tip B", file.Get("B", "ToolTip"));
  // B prints its declared 0 and not the stored 2, because an element marked default does not
  // supply a value.
  EXPECT_EQ("A=7|changed\nB=0|default\n", Probe({"int:A:0", "int:B:0", "print"}));
}

TEST_F(QuorlanVarsPresetsTest, ApplyAddsNamesTheFileDoesNotHoldOnlyWithAdd) {
  Tune();
  // One name close to a stored one, one unlike them all, and one that the file holds with another
  // value.
  Write(StoredDocument(Element("Solver.MaxIteration", "9", "false") +
                       Element("Extra.Gain", "2", "false") +
                       Element("Solver.MaxIterations", "300", "false")),
        "preset.xml");
  const std::string before = Read();
  // The refusal covers the whole preset: Solver.MaxIterations is known, yet its 300 is not written
  // either.
  const std::string error = Fail({"apply", Path("preset.xml")}, 1);
  EXPECT_EQ(before, Read());
  for (const char* part : {"'Solver.MaxIteration' (did you mean 'Solver.MaxIterations'?)",
                           "'Extra.Gain'", "--add", "nothing was changed"}) {
    EXPECT_NE(std::string::npos, error.find(part)) << part << ": " << error;
  }
  Succeed({"apply", Path("preset.xml"), "--add"});
  const StoredFile file = ReadStoredFile(File());
  // Five stored elements and two new ones. The new ones follow the old in the preset's order, so
  // Extra.Gain is at index 6.
  EXPECT_EQ(7u, file.elements.size());
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"Name", "Extra.Gain"},
                                                              {"ToolTip", "tip Extra.Gain"},
                                                              {"Value", "2"},
                                                              {"IsDefault", "false"},
                                                              {"File", "f.cpp"},
                                                              {"Line", "7"}}),
            file.elements[6]);
  // The defaults declared here, 0 and 1, differ from the stored values, so 2 and 300 can only come
  // from the file.
  EXPECT_EQ("Extra.Gain=2|changed\nSolver.MaxIterations=300|changed\n",
            Probe({"int:Extra.Gain:0", "int:Solver.MaxIterations:1", "print"}));

  // Without a stored file: --add makes one, as set --add does.
  std::filesystem::remove(File());
  Fail({"apply", Path("preset.xml")}, 1);
  EXPECT_FALSE(Exists());
  Succeed({"apply", Path("preset.xml"), "--add"});
  EXPECT_EQ("300", ReadStoredFile(File()).Get("Solver.MaxIterations", "Value"));
}

// Differences come out sorted by name across both files: the last case gives A, B, C, D although
// its first file lists C before A. An element marked default is shown as (default), whatever value
// it holds.
TEST_F(QuorlanVarsPresetsTest, DiffComparesWhatTheLibraryWouldStartFrom) {
  const std::string a = Path("a.xml");
  const std::string b = Path("b.xml");
  struct Case {
    std::string a;
    std::string b;
    std::string expected;
  } cases[] = {
      // What the library ignores: tooltips, order, the value of an element marked default.
      {Element("A", "1", "false") + Element("B", "x", "true"),
       StoredElement("Name=\"B\" Value=\"y\" IsDefault=\"1\"") + StoredElement("A", "1"), ""},
      {Element("A", "1", "false") + Element("A", "5", "true"), Element("A", "1", "false"), ""},
      {Element("A", "1", "false"), Element("A", "2", "false"), "differs: A=1 -> 2\n"},
      {Element("A", "1", "true"), Element("A", "1", "false"), "differs: A=(default) -> 1\n"},
      {Element("A", "x&#10;y", "false"), Element("A", "x", "false"), "differs: A=x\\ny -> x\n"},
      {Element("C", "3", "false") + Element("A", "1", "false"),
       Element("D", "4", "false") + Element("B", "2", "true"),
       "only in " + a + ": A=1\nonly in " + b + ": B=(default)\nonly in " + a + ": C=3\nonly in " +
           b + ": D=4\n"},
  };
  for (const Case& c : cases) {
    Write(StoredDocument(c.a), "a.xml");
    Write(StoredDocument(c.b), "b.xml");
    // Vars is called directly because a difference is neither a success nor a failure to the
    // helpers: it exits with 1 but prints to standard output and leaves standard error empty.
    const ToolResult result = Vars({"diff", a, b});
    EXPECT_EQ(c.expected, result.output) << c.a << " | " << c.b;
    EXPECT_EQ(c.expected.empty() ? 0 : 1, result.exitCode) << c.a << " | " << c.b;
    EXPECT_EQ("", result.error);
  }
  // With one file, its values not at their default; no settings directory is needed.
  ScopedEnvironment unset("NOXUserSettingPath", nullptr);
  // C is marked default and is left out; A and B are printed by name, not in file order.
  Write(StoredDocument(Element("B", "2", "false") + Element("A", "x&#10;y", "false") +
                       Element("C", "3", "true")),
        "a.xml");
  const ToolResult changed = Vars({"diff", a});
  EXPECT_EQ(1, changed.exitCode);
  EXPECT_EQ("A=x\\ny\nB=2\n", changed.output);
  Write(StoredDocument(Element("C", "3", "true")), "a.xml");
  // Succeed also checks the exit status: with nothing off its default, diff gives 0.
  EXPECT_EQ("", Succeed({"diff", a}));
}

TEST_F(QuorlanVarsPresetsTest, DiffOfFilesTheLibraryWrote) {
  Tune();
  Succeed({"export", "--all", "-o", Path("all.xml")});
  // The full export equals its source, so the label's quotes, markup and line break do not show up
  // as a difference.
  EXPECT_EQ("", Succeed({"diff", FileText(), Path("all.xml")}));
  const ToolResult changed = Vars({"diff", FileText()});
  EXPECT_EQ(1, changed.exitCode);
  EXPECT_EQ(
      "Output.Label=" + std::string(kShownLabel) + "\nSolver.MaxIterations=250\nSolverX.Depth=4\n",
      changed.output);
}

// A missing file gives 1 from apply but 2 from diff, where 1 already reports a difference. Each
// case must leave the stored file as it was.
TEST_F(QuorlanVarsPresetsTest, FilesThatCannotBeReadChangeNothing) {
  Tune();
  const std::string before = Read();
  Write("<VEKUtDebugVariables>\n  <VEKUtDebugVariable Name=\"A\"></Other>\n", "bad.xml");
  // Well formed as markup, but the reference stands for a control character that XML 1.0 does not
  // allow.
  Write(StoredDocument(Element("Solver.MaxIterations", "a&#1;", "false")), "control.xml");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* part;  // of the message
  } cases[] = {
      {{"apply", Path("missing.xml")}, 1, "no file '"},
      {{"apply", Path("bad.xml"), "--add"}, 2, "mismatch at line 2, column 34"},
      {{"apply", Path("control.xml")}, 2, "XML 1.0 cannot hold"},
      {{"diff", Path("missing.xml")}, 2, "no file '"},
      {{"diff", FileText(), Path("missing.xml")}, 2, "no file '"},
      {{"diff", FileText(), Path("bad.xml")}, 2, "mismatch at line 2, column 34"},
      {{"export", "-o", Path("none/out.xml")}, 2, "cannot write"},
  };
  for (const Case& c : cases) {
    const std::string error = Fail(c.arguments, c.exitCode);
    EXPECT_NE(std::string::npos, error.find(c.part)) << c.arguments[0] << ": " << error;
    EXPECT_EQ(before, Read()) << c.arguments[0];
  }
  // A failed export does not create the missing directory.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none"));
}

}  // namespace
