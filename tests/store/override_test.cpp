// Overridden values across processes: a save of another variable writes what an overridden one
// held before, until it is changed otherwise. Each case runs the probe in a fresh process.
#include <gtest/gtest.h>

#include <string>

#include "support/ProbeTest.h"
#include "support/StoredFile.h"

namespace {

class OverrideTest : public ProbeTest {
 protected:
  void SetUp() override {
    ProbeTest::SetUp();
    Write(StoredDocument(StoredElement("X", "7")));
  }
  std::string Stored(const char* name, const char* attribute = "Value",
                     const char* fileName = "VEKUtDebugVariables.xml") const {
    StoredFile file = ReadStoredFile(File(fileName));
    EXPECT_TRUE(file.wellFormed);
    return file.Get(name, attribute);
  }
};

TEST_F(OverrideTest, ASaveOfAnotherVariableKeepsWhatTheFileHeld) {
  EXPECT_EQ("X=9|changed\nY=2|changed\n",
            Probe({"int:X:3", "int:Y:1", "override:X:9", "set:Y:2", "print"}));
  EXPECT_EQ("7", Stored("X"));
  EXPECT_EQ("false", Stored("X", "IsDefault"));
  EXPECT_EQ("2", Stored("Y"));
  EXPECT_EQ("X=7|changed\n", Probe({"int:X:3", "print"}));

  // At its default before the first override, a later override included: the default is kept.
  Probe({"int:X:3", "int:Y:1", "reset:X", "override:X:9", "override:X:8", "set:Y:2"});
  EXPECT_EQ("3", Stored("X"));
  EXPECT_EQ("true", Stored("X", "IsDefault"));
}

TEST_F(OverrideTest, AChangeOtherwiseEndsTheOverrideAtTheNextSave) {
  // Changed without a save, then saved with another variable; and changed with a save.
  Probe({"int:X:3", "int:Y:1", "override:X:9", "quiet:X:11", "set:Y:2"});
  EXPECT_EQ("11", Stored("X"));
  Probe({"int:X:3", "int:Y:1", "override:X:9", "set:X:12", "set:Y:3"});
  EXPECT_EQ("12", Stored("X"));
  // Once ended, a later save writes the current value, even the overridden one again.
  Probe({"int:X:3", "int:Y:1", "override:X:9", "set:X:13", "quiet:X:9", "set:Y:4"});
  EXPECT_EQ("9", Stored("X"));
}

TEST_F(OverrideTest, ARefusedTextIsNoOverride) {
  EXPECT_EQ("refused\nX=7|changed\n", Probe({"int:X:3", "override:X:many", "print"}));
}

// The testing mode puts every variable back to its default: for one overridden to its default,
// that is a change the override must not hide from the testing file.
TEST_F(OverrideTest, TheTestingModeEndsEveryOverride) {
  Probe({"int:X:3", "int:Y:1", "override:X:3", "testing", "set:Y:2"});
  const char* testing = "VEKUtDebugVariablesTesting.xml";
  EXPECT_EQ("3", Stored("X", "Value", testing));
  EXPECT_EQ("true", Stored("X", "IsDefault", testing));
  EXPECT_EQ("7", Stored("X")) << "the testing mode never writes the stored-value file";
}

}  // namespace
