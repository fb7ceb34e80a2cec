// Save batches: one write when the last open batch closes, none without a saved change, and no
// save lost to an exception or to std::exit (in a child process).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorlanSaveBatch.h"
#include "QuorlanSubscription.h"
#include "VEKUtDebugVariableInt.h"
#include "support/ProbeTest.h"
#include "support/StoredFile.h"

namespace {

class SaveBatchTest : public ProbeTest {
 protected:
  std::string Stored(const char* name) { return ReadStoredFile(File()).Get(name, "Value"); }

  VEKUtDebugVariableInt a_{"Batch.A", "", 0, "b.cpp", 1};
  VEKUtDebugVariableInt b_{"Batch.B", "", 0, "b.cpp", 2};
};

TEST_F(SaveBatchTest, NestedBatchesWriteOnceWhenTheOutermostCloses) {
  {
    QuorlanSaveBatch outer;
    EXPECT_FALSE(Writes([this] {
      a_ = 1;
      b_ = 2;
      QuorlanSaveBatch inner;
      a_ = 3;
    })) << "the inner batch closed inside";
    EXPECT_FALSE(Exists());
  }
  EXPECT_EQ("3", Stored("Batch.A"));
  EXPECT_EQ("2", Stored("Batch.B"));
  EXPECT_TRUE(Writes([this] { a_ = 4; })) << "after the batch, every saved change writes";
}

TEST_F(SaveBatchTest, NoWriteWithoutASavedChange) {
  EXPECT_FALSE(Writes([this] {
    QuorlanSaveBatch batch;
    a_.SetValue(5, false);
    b_ = 0;  // no change
    b_.ResetValue(true);
  }));
}

TEST_F(SaveBatchTest, ABatchEndedByAnExceptionWrites) {
  EXPECT_TRUE(Writes([this] {
    try {
      QuorlanSaveBatch batch;
      a_ = 6;
      throw 1;
    } catch (int) {
    }
  }));
  EXPECT_EQ("6", Stored("Batch.A"));
}

TEST_F(SaveBatchTest, CallbacksRunAfterTheSaveOrInABatchBeforeTheWrite) {
  std::vector<bool> written;  // whether the file was there when the callback ran
  QuorlanSubscription watch = QuorlanSubscription::ToVariable(
      "Batch.A", [this, &written](VEKUtDebugVariable&) { written.push_back(Exists()); });
  a_ = 1;
  std::filesystem::remove(File());
  {
    QuorlanSaveBatch batch;
    a_ = 2;
  }
  EXPECT_EQ((std::vector<bool>{true, false}), written);
  EXPECT_EQ("2", Stored("Batch.A"));
}

TEST_F(SaveBatchTest, AProcessThatExitsInsideABatchStillWrites) {
  Probe({"int:I:1", "int:J:1", "batch", "set:I:5", "batch", "set:J:6", "close", "exit"});
  EXPECT_EQ("5", Stored("I"));
  EXPECT_EQ("6", Stored("J"));
}

}  // namespace
