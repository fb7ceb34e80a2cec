// A variable class that an application derives from the base class with the four value members
// only: it registers, is found and listed, is saved, and takes its value back at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "QuorlanSubscription.h"
#include "VEKUtDebugVariable.h"
#include "support/ColourVariable.h"
#include "support/ProbeTest.h"
#include "support/StoredFile.h"

namespace {

TEST(DerivedVariableTest, RegistersIsFoundListedAndKnowsItsDefaultOnlyWhileItHoldsIt) {
  ColourVariable colour("Mesh.Colour", "#ff0000");
  EXPECT_EQ(&colour, VEKUtDebugVariable::GetByName("Mesh.Colour"));
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  ASSERT_EQ(1, all.Size());
  EXPECT_EQ(&colour, all[1]);
  EXPECT_EQ(nullptr, colour.ToDbgString());

  EXPECT_TRUE(colour.HasDefaultValueString());
  EXPECT_STREQ("#ff0000", colour.GetDefaultValueString().ConvertToChar());
  // Its ReportChange tells the subscriptions, as a typed setter does.
  std::vector<std::string> told;
  QuorlanSubscription watch =
      QuorlanSubscription::ToPrefix("Mesh", [&told](VEKUtDebugVariable& variable) {
        told.push_back(variable.GetValueString().ConvertToChar());
      });
  colour.SetValueString("#00ff00", false);
  colour.SetValueString("#00ff00", false);
  EXPECT_FALSE(colour.HasDefaultValueString());
  EXPECT_STREQ("", colour.GetDefaultValueString().ConvertToChar());
  colour.ResetValue(false);
  EXPECT_TRUE(colour.HasDefaultValueString());
  EXPECT_EQ((std::vector<std::string>{"#00ff00", "#ff0000"}), told);
}

using DerivedVariableStoreTest = ProbeTest;

TEST_F(DerivedVariableStoreTest, SavedAndTakenBackAtTheNextStart) {
  Probe({"colour:Mesh.Colour:#ff0000", "int:Solver.Steps:3", "set:Mesh.Colour:#00ff00"});
  StoredFile file = ReadStoredFile(File());
  ASSERT_TRUE(file.wellFormed);
  EXPECT_EQ("#00ff00", file.Get("Mesh.Colour", "Value"));
  EXPECT_EQ("false", file.Get("Mesh.Colour", "IsDefault"));

  EXPECT_EQ("Mesh.Colour=#00ff00|changed\n", Probe({"colour:Mesh.Colour:#ff0000", "print"}));
  // A text that the class refuses keeps the declared value, as for the typed classes.
  Write(StoredDocument(StoredElement("Mesh.Colour", "green")));
  EXPECT_EQ("Mesh.Colour=#ff0000|default\n", Probe({"colour:Mesh.Colour:#ff0000", "print"}));
}

}  // namespace
