// quorlan-vars export on files that the library's probe program wrote, and the probe then
// reading back what the tool wrote.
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
const char kShownLabel[] = "say \"hi\" & <bye>\\n'end'";  // as one line of output shows it

class QuorlanVarsPresetsTest : public QuorlanVarsTest {
 protected:
  // The probe's variables, declared with their defaults, then `steps`.
  std::string ProbeVariables(const std::vector<std::string>& steps) {
    std::vector<std::string> all = {"bool:Mesh.ShowEdges:false", "string:Output.Label:plain",
                                    "int:Solver.MaxIterations:100",
                                    "double:Solver.Relaxation:0.5", "int:SolverX.Depth:3"};
    all.insert(all.end(), steps.begin(), steps.end());
    return Probe(all);
  }

  // The stored file as the library writes it after a tuning: three values changed, two at their
  // defaults. Gives what the probe then starts from.
  std::string Tune() {
    ProbeVariables({"set:Solver.MaxIterations:250", std::string("set:Output.Label:") + kLabel,
                    "set:SolverX.Depth:4"});
    return ProbeVariables({"print"});
  }

  std::string Path(const char* name) const { return File(name).u8string(); }
};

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
      for (const auto& [attribute, value] : file.elements[i]) {
        EXPECT_EQ(stored.Get(c.names[i], attribute.c_str()), value) << shown << " " << attribute;
      }
      EXPECT_EQ(6u, file.elements[i].size()) << shown;
    }
    // -o writes the same bytes to a file.
    arguments.insert(arguments.end(), {"-o", Path("out.xml")});
    EXPECT_EQ(0u, Succeed(arguments).find("exported " + std::to_string(c.names.size()) + " of 5"))
        << shown;
    EXPECT_EQ(preset, Read("out.xml")) << shown;
  }
  // The library starts from a preset of the changed values as it did from the whole file.
  Write(Succeed({"export"}));
  EXPECT_EQ(tuned, ProbeVariables({"print"}));
  EXPECT_NE(std::string::npos, tuned.find(std::string("Output.Label=") + kLabel + "|changed"));
}

TEST_F(QuorlanVarsPresetsTest, FilesThatCannotBeReadChangeNothing) {
  Tune();
  const std::string before = Read();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* part;  // of the message
  } cases[] = {
      {{"export", "-o", Path("none/out.xml")}, 2, "cannot write"},
  };
  for (const Case& c : cases) {
    const std::string error = Fail(c.arguments, c.exitCode);
    EXPECT_NE(std::string::npos, error.find(c.part)) << c.arguments[0] << ": " << error;
    EXPECT_EQ(before, Read()) << c.arguments[0];
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none"));
}

}  // namespace
