/*
 * Checks how debug variables enter and leave the shared registry, how they are found by name and
 * listed, and how the pointer list that receives them behaves. A minimal concrete variable
 * registers itself while it is constructed, so declaring one in a test puts it in the registry,
 * and its scope decides how long it stays. Several tests compare the whole listing, so they need
 * every variable of an earlier test to have left by then. Lists are indexed from 1 up to and
 * including Size().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "VEKUtDebugVariable.h"

namespace {

// The smallest concrete variable: registers like the typed ones and holds no value.
class PlainVariable : public VEKUtDebugVariable {
 public:
  explicit PlainVariable(const char* name, const char* toolTip = "", const char* file = "main.cpp",
                         int line = 42)
      : VEKUtDebugVariable(name, toolTip, file, line) {
    // Runs in the constructor body, when the object is already a PlainVariable, so virtual calls
    // made from here reach the overrides below. There is no matching Unregister() here: the tests
    // expect destruction to remove the entry.
    Register();
  }
  NOXUnicodeString GetValueString() const override { return "plain"; }
  // Ignores the text and the flag, so a set on this class has no effect of its own; the version
  // test uses it as a set that must not move the registry version.
  void SetValueString(const NOXUnicodeString&, bool) override {}
  bool IsDefault() const override { return true; }
  void ResetValue(bool) override {}
};

// Fills a new list on each call and copies the names into standard strings, so the result stays
// usable after the variables are gone. An empty registry gives an empty vector.
std::vector<std::string> ListedNames() {
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  std::vector<std::string> names;
  for (int i = 1; i <= all.Size(); ++i) names.push_back(all[i]->GetName().ConvertToChar());
  return names;
}

TEST(RegistryTest, VariableRegistersIsFoundAndLeavesWhenDestroyed) {
  {
    PlainVariable v("Mesh.Show", "Draw the mesh", "mesh.cpp", 17);
    EXPECT_EQ(&v, VEKUtDebugVariable::GetByName("Mesh.Show"));
    EXPECT_STREQ("Mesh.Show", v.GetName().ConvertToChar());
    EXPECT_STREQ("Draw the mesh", v.GetToolTip().ConvertToChar());
    EXPECT_STREQ("mesh.cpp", v.GetFile().ConvertToChar());
    EXPECT_EQ(17, v.GetLine());
    EXPECT_STREQ("mesh.cpp, line 17", v.GetLocation().ConvertToChar());
    EXPECT_EQ(std::vector<std::string>{"Mesh.Show"}, ListedNames());
  }
  // The inner block has ended, so only the destructor can have taken the entry out.
  EXPECT_EQ(nullptr, VEKUtDebugVariable::GetByName("Mesh.Show"));
  EXPECT_TRUE(ListedNames().empty());
}

TEST(RegistryTest, EmptyToolTipBecomesTheName) {
  PlainVariable v("Solver.Trace");
  EXPECT_STREQ("Solver.Trace", v.GetToolTip().ConvertToChar());
}

TEST(RegistryTest, LocationTexts) {
  struct Case {
    const char* file;
    int line;
    const char* expected;
  } cases[] = {
      {"main.cpp", 0, "main.cpp, line 0"},     {"main.cpp", -5, "main.cpp, line -5"},
      {"odd{1}.cpp", 7, "odd7.cpp, line 7"},    // a "{1}" brought in by the file is replaced too
      {"odd{0}.cpp", 7, "odd{0}.cpp, line 7"},  // replaced text is not scanned again
      {"", 2147483647, ", line 2147483647"},
  };
  for (const Case& c : cases) {
    // Each round reuses the name "Location"; the variable is destroyed at the end of the round,
    // which frees the name for the next one.
    PlainVariable v("Location", "", c.file, c.line);
    EXPECT_STREQ(c.expected, v.GetLocation().ConvertToChar()) << c.file << " " << c.line;
  }
}

TEST(RegistryTest, DowncastsOfAnUntypedVariableAreNull) {
  PlainVariable v("Untyped");
  EXPECT_EQ(nullptr, v.ToDbgBool());
  EXPECT_EQ(nullptr, v.ToDbgInt());
  EXPECT_EQ(nullptr, v.ToDbgDouble());
  EXPECT_EQ(nullptr, v.ToDbgString());
}

TEST(RegistryTest, FirstRegistrationOfANameStands) {
  PlainVariable first("Shared");
  {
    // Its constructor calls Register() too, but the name is taken: the object exists and works
    // without an entry.
    PlainVariable second("Shared");
    EXPECT_EQ(&first, VEKUtDebugVariable::GetByName("Shared"));
    EXPECT_EQ(std::vector<std::string>{"Shared"}, ListedNames());
    // Unregister() has to look at the object and not just at the name, or the refused namesake
    // would throw out `first`.
    second.Unregister();
    EXPECT_EQ(&first, VEKUtDebugVariable::GetByName("Shared"));
  }
  // Destroying the refused namesake leaves the registered variable in place.
  EXPECT_EQ(&first, VEKUtDebugVariable::GetByName("Shared"));
  EXPECT_EQ(std::vector<std::string>{"Shared"}, ListedNames());
}

TEST(RegistryTest, RegisterTwiceAndReRegister) {
  PlainVariable v("Twice");
  v.Register();
  EXPECT_EQ(std::vector<std::string>{"Twice"}, ListedNames());
  v.Unregister();
  EXPECT_EQ(nullptr, VEKUtDebugVariable::GetByName("Twice"));
  v.Unregister();  // no entry: nothing happens
  v.Register();
  EXPECT_EQ(&v, VEKUtDebugVariable::GetByName("Twice"));
}

// Names are compared exactly: case and a trailing space count. The listing at the end shows that a
// failed lookup adds no entry.
TEST(RegistryTest, UnknownNamesAreNotFoundAndChangeNothing) {
  PlainVariable v("Known");
  EXPECT_EQ(nullptr, VEKUtDebugVariable::GetByName(""));
  EXPECT_EQ(nullptr, VEKUtDebugVariable::GetByName("known"));
  EXPECT_EQ(nullptr, VEKUtDebugVariable::GetByName("Known "));
  EXPECT_EQ(std::vector<std::string>{"Known"}, ListedNames());
}

TEST(RegistryTest, VersionChangesWhenAVariableEntersOrLeavesAndAtNoOtherTime) {
  std::uint64_t seen = VEKUtDebugVariable::GetRegistryVersion();
  // Whether the version moved since the last call.
  auto moved = [&seen] {
    const std::uint64_t now = VEKUtDebugVariable::GetRegistryVersion();
    const bool changed = now != seen;
    // Remembering the new version makes each call cover only the steps since the call before, so
    // the order of the checks below matters.
    seen = now;
    return changed;
  };
  // Held by pointer so that the test can destroy it midway with reset(), while it is still
  // registered.
  auto kept = std::make_unique<PlainVariable>("Version.A");
  EXPECT_TRUE(moved()) << "registered";
  {
    PlainVariable duplicate("Version.A");
    EXPECT_FALSE(moved()) << "a refused duplicate";
    kept->SetValueString("x", true);
    kept->Register();
    EXPECT_FALSE(moved()) << "a set, a second registration";
  }
  EXPECT_FALSE(moved()) << "the duplicate left, but was never in";
  kept->Unregister();
  EXPECT_TRUE(moved()) << "unregistered";
  kept->Register();
  EXPECT_TRUE(moved()) << "registered again";
  kept.reset();
  EXPECT_TRUE(moved()) << "destroyed";
}

// The variables are declared out of name order, so a listing in order of registration would fail.
TEST(GetAllTest, ListsInNameOrderAfterWhatTheListHeld) {
  PlainVariable c("c.Third");
  PlainVariable b("b.Second");
  PlainVariable a("a.First");
  PlainVariable unicode("\xC3\xA9t\xC3\xA9");  // sorts after every ASCII name
  PlainVariable upper("Z.Upper");              // upper case sorts before lower case
  EXPECT_EQ(
      (std::vector<std::string>{"Z.Upper", "a.First", "b.Second", "c.Third", "\xC3\xA9t\xC3\xA9"}),
      ListedNames());

  NOXListPtrVEKUtDebugVariable list;
  list.Append(&c);
  list.Append(nullptr);
  // GetAll appends: it neither clears the list nor drops what is already there. Two held entries
  // and five variables give 7, with `c` at both 1 and 6.
  VEKUtDebugVariable::GetAll(list);
  ASSERT_EQ(7, list.Size());
  EXPECT_EQ(&c, list[1]);
  EXPECT_EQ(nullptr, list[2]);
  EXPECT_EQ(&upper, list[3]);
  EXPECT_EQ(&unicode, list[7]);
}

TEST(GetAllTest, EmptyRegistryLeavesTheListAsItWas) {
  NOXListPtrVEKUtDebugVariable list;
  VEKUtDebugVariable::GetAll(list);
  EXPECT_EQ(0, list.Size());
}

TEST(VariableListTest, EqualityAndSelfAssignment) {
  PlainVariable x("x");
  PlainVariable y("y");
  NOXListPtrVEKUtDebugVariable one;
  one.Append(&x);
  one.Append(&y);
  NOXListPtrVEKUtDebugVariable two(one);
  EXPECT_EQ(1, one == two);
  EXPECT_EQ(0, one != two);
  // The same two pointers in another order make the lists unequal.
  two.Swap(1, 2);
  EXPECT_EQ(0, one == two);
  EXPECT_NE(0, one != two);
  const NOXListPtrVEKUtDebugVariable& same = one;  // `one = one` reads to clang as a slip
  one = same;
  EXPECT_EQ(2, one.Size());
  EXPECT_EQ(&x, one[1]);
  // Growing the list from 2 to 4 fills the new places with null, which RemoveNulls() then takes
  // out. Only x and y remain, so overwriting place 1 leaves y twice.
  one.Size(4);
  EXPECT_EQ(4, one.Size());
  EXPECT_EQ(nullptr, one[4]);
  EXPECT_EQ(2, one.RemoveNulls());
  one[1] = &y;
  EXPECT_EQ(2, one.NbOccur(&y));
}

// Gives -1 when a's name is the greater one, which puts it first. Both pointers are dereferenced,
// so a list sorted with this must hold no null.
int ByNameDescending(VEKUtDebugVariable* a, VEKUtDebugVariable* b) {
  return b->GetName() < a->GetName() ? -1 : a->GetName() < b->GetName() ? 1 : 0;
}

TEST(VariableListTest, TypedComparisonsReachTheRawCollection) {
  PlainVariable a("a");
  PlainVariable b("b");
  NOXListPtrVEKUtDebugVariable list;
  VEKUtDebugVariable::GetAll(list);
  list.QuickSort(ByNameDescending);
  EXPECT_EQ(&b, list[1]);
  EXPECT_EQ(&a, list[2]);
  NOXListPtrVEKUtDebugVariable sorted;
  VEKUtDebugVariable::GetAll(sorted);
  // The first pair decides: "a" against "b" gives 1 under the descending order, so the ascending
  // list counts as the greater.
  EXPECT_GT(NOXListPtrVEKUtDebugVariable::Compare(sorted, list, ByNameDescending), 0);
}

TEST(VariableListTest, EmptyListsCopyAndAssign) {
  const NOXListPtrVEKUtDebugVariable empty;
  NOXListPtrVEKUtDebugVariable copy(empty);
  EXPECT_EQ(0, copy.Size());
  PlainVariable x("x");
  NOXListPtrVEKUtDebugVariable held;
  held.Append(&x);
  // Assigning an empty list must drop the pointer already held, not merely copy nothing over it.
  held = empty;
  EXPECT_EQ(0, held.Size());
  EXPECT_EQ(1, held == empty);
}

}  // namespace
