// Presets in code: each selection written and read back, in this process and as the stored file
// of a fresh one; an apply's lists, its one save, and files that cannot be applied.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QuorlanPresets.h"
#include "QuorlanSubscription.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/ProbeTest.h"
#include "support/StoredFile.h"

namespace {

using Names = std::vector<std::string>;

class PresetsTest : public ProbeTest {
 protected:
  std::string Preset(const char* name = "preset.xml") const { return File(name).u8string(); }

  VEKUtDebugVariableInt solver_{"Solver", "", 1, "p.cpp", 1};
  VEKUtDebugVariableInt max_{"Solver.Max", "", 100, "p.cpp", 2};
  VEKUtDebugVariableDouble tol_{"Solver.Tol", "", 0.5, "p.cpp", 3};
  VEKUtDebugVariableBool other_{"SolverX", "", false, "p.cpp", 4};
  VEKUtDebugVariableString out_{"Out.Dir", "a <tip> & \"quote\"", "out", "dir.cpp", 5};
};

// Four of the five variables leave their default here. Solver.Max stays at 100, so it is the one
// name that kAll lists and kChanged does not.
TEST_F(PresetsTest, EachSelectionWritesItsVariablesInNameOrder) {
  solver_ = 2;
  tol_ = 0.25;
  other_ = true;
  out_ = "a<b>&\"c\"";
  // A prefix selects by whole dotted parts: "Solver" takes the variable itself and what lies below
  // it but not SolverX, "Solver." drops the variable itself, and "Solv" ends inside a part and
  // matches nothing.
  const struct {
    QuorlanPresetSelection selection;
    const char* prefix;
    Names names;
  } cases[] = {
      {QuorlanPresetSelection::kChanged, "", {"Out.Dir", "Solver", "Solver.Tol", "SolverX"}},
      {QuorlanPresetSelection::kAll,
       "",
       {"Out.Dir", "Solver", "Solver.Max", "Solver.Tol", "SolverX"}},
      {QuorlanPresetSelection::kPrefix, "Solver", {"Solver", "Solver.Max", "Solver.Tol"}},
      {QuorlanPresetSelection::kPrefix, "Solver.", {"Solver.Max", "Solver.Tol"}},
      {QuorlanPresetSelection::kPrefix, "Solv", {}},
  };
  // Each case writes over the same file, so names left from the case before would show up in the
  // comparison. The case that matches nothing still has to succeed and leave a well-formed
  // document with its root element.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix + testing::PrintToString(c.names));
    std::string error;
    EXPECT_FALSE(Writes([&] {
      // ASSERT_TRUE can stand here because the lambda returns void. A failure leaves the lambda
      // alone, and the checks after it still run.
      ASSERT_TRUE(QuorlanWritePreset(Preset(), c.selection, c.prefix, &error)) << error;
    })) << "a preset leaves the stored-value file alone";
    const StoredFile file = ReadStoredFile(Preset());
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ("VEKUtDebugVariables", file.rootName);
    EXPECT_EQ(c.names, file.Names());
  }
  ASSERT_TRUE(QuorlanWritePreset(Preset(), QuorlanPresetSelection::kAll, "", nullptr));
  const StoredFile file = ReadStoredFile(Preset());
  const std::vector<std::pair<std::string, std::string>> out = {
      {"Name", "Out.Dir"},     {"ToolTip", "a <tip> & \"quote\""},
      {"Value", "a<b>&\"c\""}, {"IsDefault", "false"},
      {"File", "dir.cpp"},     {"Line", "5"}};
  // Out.Dir sorts first, so it is element 0. The pairs are compared as a sequence, which fixes the
  // order of the attributes too, and the markup characters must come back unescaped.
  EXPECT_EQ(out, file.elements[0]);
  EXPECT_EQ("true", file.Get("Solver.Max", "IsDefault"));
  EXPECT_EQ("0.25", file.Get("Solver.Tol", "Value"));
  EXPECT_FALSE(std::filesystem::exists(Preset() + ".tmp"));
  solver_ = 3;  // a save of every variable, to compare with
  // Written again because the preset above still holds Solver at 2. Both files must describe the
  // same values before their whole text can be compared.
  ASSERT_TRUE(QuorlanWritePreset(Preset(), QuorlanPresetSelection::kAll, "", nullptr));
  EXPECT_EQ(Read(), Read("preset.xml")) << "laid out as a save lays out the stored-value file";
}

// What the library itself starts from, read by a fresh process from a preset put in place of
// the stored-value file.
TEST_F(PresetsTest, APresetIsAStoredFileThatANewProcessStartsFrom) {
  solver_.SetValueString("7", false);  // in memory only: the stored file never holds them
  out_.SetValueString("x & y", false);
  ASSERT_TRUE(QuorlanWritePreset(Preset(), QuorlanPresetSelection::kAll, "", nullptr));
  // Also a precondition of the next step: copy_file without options fails if its target exists.
  ASSERT_FALSE(Exists());
  std::filesystem::copy_file(Preset(), File());
  // The probe declares three of the five variables, and the elements for Solver.Tol and SolverX
  // add nothing to what it prints. Solver.Max was stored as a default and comes back as one.
  EXPECT_EQ("Out.Dir=x & y|changed\nSolver=7|changed\nSolver.Max=100|default\n",
            Probe({"int:Solver:1", "int:Solver.Max:100", "string:Out.Dir:out", "print"}));
}

// Elements are handled one by one in file order, and a refused one does not stop those after it:
// Solver.Max and Out.Dir are applied although Solver.Tol before them was refused.
TEST_F(PresetsTest, ApplyListsWhatWasAppliedUnknownAndRefused) {
  // Moves the variable off its default, so that the element marked IsDefault has something to
  // undo: 5 goes back to 100, and the 9 in its Value is not used.
  max_ = 5;
  Write(
      StoredDocument(StoredElement("Solver", "3") + StoredElement("Gone", "1") +
                     StoredElement("Solver.Tol", "not a number") +
                     StoredElement("Solver.Max", "9", "true") + StoredElement("Name=\"SolverX\"") +
                     StoredElement("Out.Dir", "a&amp;b") + StoredElement("Solver", "4")),
      "preset.xml");
  QuorlanPresetResult result;
  EXPECT_FALSE(Writes([&] { result = QuorlanApplyPreset(Preset(), false); }))
      << "in memory, nothing is written";
  EXPECT_TRUE(result.read) << result.error;
  // One entry per applied element, not per variable: Solver stands twice, first for 3 and then for
  // 4.
  EXPECT_EQ((Names{"Solver", "Solver.Max", "Out.Dir", "Solver"}), result.applied);
  EXPECT_EQ(Names{"Gone"}, result.unknown);
  // Solver.Tol is refused for text that is no number, SolverX for an element that has a name but
  // no value.
  EXPECT_EQ((Names{"Solver.Tol", "SolverX"}), result.refused);
  EXPECT_EQ(4, solver_.GetValue()) << "the last element of a name wins";
  EXPECT_EQ(100, max_.GetValue()) << "IsDefault puts the default back, whatever the Value";
  EXPECT_EQ(0.5, tol_.GetValue());
  EXPECT_EQ("a&b", out_.GetValue().ToStdString());
}

// The file does not exist while the preset is being applied and does at the end: one write.
TEST_F(PresetsTest, ASavedApplyWritesTheStoredFileOnceAtTheEnd) {
  Write(StoredDocument(StoredElement("Solver", "3") + StoredElement("Solver.Tol", "2") +
                       StoredElement("SolverX", "true")),
        "preset.xml");
  std::vector<bool> writtenBefore;
  // Records at each change whether the stored file exists yet. The vector is declared first
  // because the callback refers to it and must not outlive it.
  QuorlanSubscription watch =
      QuorlanSubscription::ToAll([&](VEKUtDebugVariable&) { writtenBefore.push_back(Exists()); });
  QuorlanPresetResult result;
  EXPECT_TRUE(Writes([&] { result = QuorlanApplyPreset(Preset(), true); }));
  EXPECT_EQ(3u, result.applied.size());
  // Three changes, and no file at any of them. A save after each variable would have turned the
  // later entries true.
  EXPECT_EQ((std::vector<bool>{false, false, false}), writtenBefore);
  EXPECT_EQ("2", ReadStoredFile(File()).Get("Solver.Tol", "Value"));
}

// The malformed file asks for Solver=3 on its third line and goes wrong on the fourth, where the
// root closes around an open element. Solver must still be 1, so no value may be set before the
// whole document has been read.
TEST_F(PresetsTest, FilesThatCannotBeAppliedSayWhyAndChangeNothing) {
  const struct {
    const char* content;  // null: no file
    const char* error;    // what the message holds after the path
  } cases[] = {
      {nullptr, "cannot read the preset"},
      {"<?xml version=\"1.0\"?>\n<VEKUtDebugVariables>\n  <VEKUtDebugVariable Name=\"Solver\" "
       "Value=\"3\">\n</VEKUtDebugVariables>\n",
       "preset.xml\":4:"},
      {"<Other><VEKUtDebugVariable Name=\"Solver\" Value=\"3\"/></Other>", "not a stored-value"},
      {"", "preset.xml\":1:1: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // Gives the case without content a missing file whatever its place in the list. Removing a
    // file that is not there is no error.
    std::filesystem::remove(Preset());
    if (c.content != nullptr) Write(c.content, "preset.xml");
    const QuorlanPresetResult result = QuorlanApplyPreset(Preset(), true);
    EXPECT_FALSE(result.read);
    EXPECT_NE(std::string::npos, result.error.find(c.error)) << result.error;
    EXPECT_NE(std::string::npos, result.error.find(Preset())) << result.error;
    EXPECT_TRUE(result.applied.empty() && result.unknown.empty() && result.refused.empty());
    EXPECT_EQ(1, solver_.GetValue());
  }
}

// A write that cannot end leaves what was there, and no temporary file.
TEST_F(PresetsTest, AFailedWriteLeavesNothingBehind) {
  // A directory under the preset's own name cannot be replaced by a file, so the write fails at
  // its target. The last check fails differently: the parent directory does not exist.
  std::filesystem::create_directories(File("taken.xml"));
  std::string error;
  EXPECT_FALSE(QuorlanWritePreset(Preset("taken.xml"), QuorlanPresetSelection::kAll, "", &error));
  EXPECT_NE(std::string::npos, error.find(Preset("taken.xml"))) << error;
  EXPECT_TRUE(std::filesystem::is_directory(File("taken.xml")));
  EXPECT_FALSE(std::filesystem::exists(Preset("taken.xml") + ".tmp"));
  EXPECT_FALSE(QuorlanWritePreset(Preset("none/p.xml"), QuorlanPresetSelection::kAll, "", &error));
}

TEST_F(PresetsTest, TheDirectoryAndItsList) {
  EXPECT_EQ((dir_ / "presets").u8string(), QuorlanPresetDirectory());
  EXPECT_TRUE(QuorlanListPresets(QuorlanPresetDirectory()).empty()) << "not there yet";
  // Creates the presets directory as well. The folder inside has the right extension but is no
  // file, so the list must leave it out.
  std::filesystem::create_directories(dir_ / "presets" / "folder.xml");
  for (const char* name : {"b.xml", "a.xml", "notes.txt", "a.xml.tmp", "Z.xml"}) {
    Write("", (std::string("presets/") + name).c_str());
  }
  // Names come without their extension and in byte order, which puts the capital Z before a. The
  // entries notes.txt and a.xml.tmp do not end in .xml and are left out.
  EXPECT_EQ((Names{"Z", "a", "b"}), QuorlanListPresets(QuorlanPresetDirectory()));
  ScopedEnvironment none("NOXUserSettingPath", "");
  EXPECT_EQ("", QuorlanPresetDirectory());
}

}  // namespace
