// The library as a really loaded module: what happens at load and unload, in fresh processes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "support/ProbeTest.h"
#include "support/StoredFile.h"

namespace {

const std::string kStored =
    "<VEKUtDebugVariables>"
    "<VEKUtDebugVariable Name=\"Module.Int\" Value=\"42\" IsDefault=\"false\"/>"
    "<VEKUtDebugVariable Name=\"I\" Value=\"5\" IsDefault=\"false\"/>"
    "</VEKUtDebugVariables>";

class ModuleTest : public ProbeTest {
 protected:
  const std::string load_ = std::string("load:") + QUORLAN_DECLARING_MODULE_PATH;
  const std::string unload_ = std::string("unload:") + QUORLAN_DECLARING_MODULE_PATH;
};

TEST_F(ModuleTest, LoadedModuleRegistersPicksUpStoredValuesAndLeavesWhenUnloaded) {
  Write(kStored);
  EXPECT_EQ("Module.Int=42\nModule.Text=module\n", Probe({load_, "list", unload_, "list"}));
}

TEST_F(ModuleTest, SaveWhileTheModuleIsUnloadedDropsItsVariables) {
  Write(kStored);
  Probe({load_, unload_, "int:I:1", "set:I:6"});
  EXPECT_EQ(std::vector<std::string>{"I"}, ReadStoredFile(File()).Names());
}

TEST_F(ModuleTest, StartUpReadHappensBeforeAnyVariableExists) {
  Write(kStored);
  // Once the library is loaded the settings directory no longer matters: the values were read.
  EXPECT_EQ("I=5|changed\n", Probe({"env:NOXUserSettingPath:" + (dir_ / "elsewhere").u8string(),
                                    "int:I:1", "print"}));
}

TEST_F(ModuleTest, OutsideTheStageNothingIsReadAtLoad) {
  Write(kStored);
  SetStage("0");
  // Moved away before the stage turns on: a read at the first lookup finds nothing.
  EXPECT_EQ("I=1|default\n", Probe({"env:NOXUserSettingPath:" + (dir_ / "elsewhere").u8string(),
                                    "env:NOXDevelopmentStage:1", "int:I:1", "print"}));
}

TEST_F(ModuleTest, UnloadingWritesNoFile) {
  Probe({"int:I:1", "quiet:I:5", load_, "quiet:Module.Int:3", unload_});
  EXPECT_FALSE(Exists());
}

TEST_F(ModuleTest, ASubscriptionByNameReachesTheVariableOfEachLoad) {
  Write(kStored);
  // Taking over the stored 42 at the load is no change; each set is.
  EXPECT_EQ("told Module.Int=3\ntold Module.Int=4\n",
            Probe({"watch:Module.Int", load_, "quiet:Module.Int:3", unload_, load_,
                   "quiet:Module.Int:4", unload_}));
}

TEST(MarkerTest, MarkerIsFoundByItsPlainNameAndReturnsOne) {
  void* library = LoadDynamicLibrary(QUORLAN_LIBRARY_PATH);
  ASSERT_NE(nullptr, library);
  auto marker =
      reinterpret_cast<int (*)()>(FindDynamicSymbol(library, "ORBELD_KRX2_INTERNAL_Quorlan"));
  ASSERT_NE(nullptr, marker);
  EXPECT_EQ(1, marker());
  EXPECT_EQ(1, marker());
  EXPECT_TRUE(UnloadDynamicLibrary(library));
}

}  // namespace
