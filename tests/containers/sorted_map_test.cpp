// The sorted map's tree, its lookups and the ownership of its entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "containers/VEKUtSortedMap.h"
#include "sorted_map_test_access.h"

namespace sorted_map_test {
namespace {

// The values differ on purpose ("x" and "y"), yet the pair "a" and "a" must give 0: only the keys
// decide. A prefix sorts first, hence 1 for "ab" against "a".
TEST(SortedMapCompareTest, ThreeWayResultFromLessThan) {
  const struct {
    const char* first;
    const char* second;
    int expected;
  } cases[] = {{"a", "b", -1}, {"b", "a", 1}, {"a", "a", 0}, {"", "a", -1}, {"ab", "a", 1}};
  for (const auto& c : cases) {
    const TextEntry first{c.first, "x"};
    const TextEntry second{c.second, "y"};
    EXPECT_EQ(CompareEntries(&first, &second), c.expected) << c.first << " vs " << c.second;
  }
}

// Rising keys, traced: c turns a's subtree into b(a,c), e turns c's into d(c,e), f leaves b with
// heights 1 and 3 so that d moves up to the root, and g turns e's into f(e,g). Falling keys mirror
// this and end in the same shape, while d, b, e, a, c needs no rotation.
TEST_F(SortedMapTest, InsertsRotateIntoBalancedShapes) {
  const struct {
    std::vector<const char*> keys;
    const char* shape;
  } cases[] = {
      {{"a", "b", "c", "d", "e", "f", "g"}, "d(b(a,c),f(e,g))"},
      {{"g", "f", "e", "d", "c", "b", "a"}, "d(b(a,c),f(e,g))"},
      {{"c", "a", "b"}, "b(a,c)"},  // left-right: double rotation
      {{"a", "c", "b"}, "b(a,c)"},  // right-left: double rotation
      {{"d", "b", "e", "a", "c"}, "d(b(a,c),e)"},
  };
  for (const auto& c : cases) {
    TextMap map;
    for (const char* key : c.keys) {
      auto* entry = new TextEntry{key, ""};
      ASSERT_FALSE(map.Insert(entry).IsAtEnd()) << key;
    }
    EXPECT_EQ(ShapeOf(map), c.shape);
    EXPECT_TRUE(TreeIsConsistent(map, /*require_balance=*/true));
  }
  Insert({"a", "b", "c", "d", "e", "f", "g"});
  // A leaf has height 1, so seven keys filling three levels give 3.
  EXPECT_EQ(VEKUtSortedMapTestAccess::GetRoot(map_)->height, 3);
  EXPECT_EQ(CountOf(map_), 7);
}

TEST_F(SortedMapTest, EraseTakesTheDoubleRotationOnATie) {
  // After an erase the inner grandchild can be as tall as the outer one; the single rotation
  // would leave b (or d) at the root.
  const struct {
    std::initializer_list<const char*> keys;
    const char* before;
    const char* erased;
    const char* after;
  } cases[] = {
      {{"d", "b", "e", "a", "c"}, "d(b(a,c),e)", "e", "c(b(a,),d)"},
      {{"b", "a", "d", "c", "e"}, "b(a,d(c,e))", "a", "c(b,d(,e))"},
  };
  // In the first case, erasing e leaves d with a left subtree of height 2 and nothing on the
  // right, while b's children a and c tie at height 1. The double rotation lifts c to the root,
  // c(b(a,),d); a single one would give b(a,d(c,)). The second case is the mirror image.
  for (const auto& c : cases) {
    // Both cases share the fixture's map, so the first tree must be gone before the second is
    // built.
    map_.Clear();
    Insert(c.keys);
    ASSERT_EQ(ShapeOf(map_), c.before);
    EXPECT_TRUE(map_.Erase(c.erased));
    EXPECT_EQ(ShapeOf(map_), c.after) << "after erasing " << c.erased;
    EXPECT_TRUE(TreeIsConsistent(map_));
  }
}

TEST_F(SortedMapTest, ErasingANodeWithTwoChildrenMovesThePredecessorIntoIt) {
  Insert({"a", "b", "c", "d", "e", "f", "g"});
  ASSERT_EQ(ShapeOf(map_), "d(b(a,c),f(e,g))");
  // Taken before the erase, to see what becomes of an iterator whose node lives on with another
  // entry. The predecessor of d is c, the largest key in its left subtree; c's entry ends up at
  // the root and the old leaf goes. The iterator must then read as detached, neither as "c" nor as
  // the end.
  TextIterator on_d = Find("d");
  EXPECT_TRUE(map_.Erase("d"));
  EXPECT_EQ(ShapeOf(map_), "c(b(a,),f(e,g))");
  EXPECT_EQ(CountOf(map_), 6);
  EXPECT_TRUE(TreeIsConsistent(map_));
  EXPECT_EQ(KeyAt(on_d), "detached");
  EXPECT_EQ(KeyAt(Find("d")), "end");
}

TEST_F(SortedMapTest, DuplicateInsertIsRefusedAndChangesNothing) {
  auto* first = new TextEntry{"b", "first"};
  TextIterator placed(map_.Insert(first), &map_);
  ASSERT_NE(placed, map_.End());
  EXPECT_EQ(placed.operator->(), first);
  Insert({"a", "c"});

  auto* second = new TextEntry{"b", "second"};
  // An end position is the only sign of refusal. The count and the value "first" below tell a
  // refusal from a silent replacement of the stored entry.
  EXPECT_TRUE(map_.Insert(second).IsAtEnd());
  EXPECT_EQ(CountOf(map_), 3);
  EXPECT_EQ(ShapeOf(map_), "b(a,c)");
  EXPECT_EQ(Find("b")->value, "first");
  delete second;  // refused, so still ours
}

TEST_F(SortedMapTest, FindEntryGivesTheStoredEntryToChangeInPlace) {
  const TextEntry probe_c{"c", ""};
  EXPECT_EQ(map_.FindEntry(&probe_c), nullptr);
  Insert({"a", "c", "e"});
  // The probe's empty value differs from the stored "value of c", so the match rests on the key
  // alone. Changing the value through the returned pointer leaves the order intact; the key must
  // stay as it is, because the tree is sorted by it.
  TextEntry* entry = map_.FindEntry(&probe_c);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->key, "c");
  entry->value = "changed";
  EXPECT_EQ(Find("c")->value, "changed");
  // The key b falls between a and c, and the probe's value "c" equals a stored key, so a lookup
  // that looked at the value would be caught.
  const TextEntry probe_b{"b", "c"};
  EXPECT_EQ(map_.FindEntry(&probe_b), nullptr);
}

TEST_F(SortedMapTest, FindAndBoundsPlaceThePosition) {
  using Lookup = void (TextMap::*)(const NOXUnicodeString&, TextPosition*);
  // All three lookups share one signature, so a single table can drive them. LowerBound stops at
  // the first key not less than the one asked for, UpperBound at the first greater one: for "c"
  // they give c and e, for the gap "b" both give c.
  const Lookup find = &TextMap::Find;
  const Lookup lower = &TextMap::LowerBound;
  const Lookup upper = &TextMap::UpperBound;
  const struct {
    const char* name;
    Lookup lookup;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Find", find, "a", "a"},          {"Find", find, "c", "c"},
      {"Find", find, "e", "e"},          {"Find", find, "b", "end"},
      {"Find", find, "f", "end"},        {"Find", find, "", "end"},
      {"LowerBound", lower, "c", "c"},   {"LowerBound", lower, "b", "c"},
      {"LowerBound", lower, "a", "a"},   {"LowerBound", lower, "", "a"},
      {"LowerBound", lower, "f", "end"}, {"UpperBound", upper, "c", "e"},
      {"UpperBound", upper, "b", "c"},   {"UpperBound", upper, "", "a"},
      {"UpperBound", upper, "e", "end"},
  };
  // Must run before the insert below: on an empty map even keys that are found later have to end
  // at the end.
  for (const auto& c : cases) {
    TextPosition empty_map_position(map_);
    (map_.*c.lookup)(c.key, &empty_map_position);
    EXPECT_TRUE(empty_map_position.IsAtEnd()) << c.name << "(" << c.key << ") on an empty map";
  }
  Insert({"e", "a", "c"});
  for (const auto& c : cases) {
    TextPosition position(map_);
    (map_.*c.lookup)(c.key, &position);
    EXPECT_EQ(position.IsAtEnd(), std::string(c.expected) == "end")
        << c.name << "(" << c.key << ")";
    EXPECT_EQ(KeyAt(TextIterator(position, &map_)), c.expected) << c.name << "(" << c.key << ")";
  }
}

TEST_F(SortedMapTest, EraseOfAMissingKeyReturnsFalseAndTouchesNothing) {
  EXPECT_FALSE(map_.Erase("a"));
  Insert({"a", "c", "e"});
  TextIterator on_c = Find("c");
  // The three keys miss in different places: between two entries, after the last and before the
  // first.
  for (const char* missing : {"b", "f", ""}) EXPECT_FALSE(map_.Erase(missing)) << missing;
  EXPECT_EQ(CountOf(map_), 3);
  EXPECT_EQ(ShapeOf(map_), "c(a,e)");
  EXPECT_EQ(KeyAt(on_c), "c");
  // Removing the leaf e must leave the iterator on c alone, and a second erase of the same key
  // finds nothing.
  EXPECT_TRUE(map_.Erase("e"));
  EXPECT_FALSE(map_.Erase("e"));
  EXPECT_EQ(KeyAt(on_c), "c");
}

// A value that counts its own destruction, to see that every entry is freed exactly once.
struct Counted {
  int* destroyed = nullptr;
  ~Counted() {
    if (destroyed != nullptr) ++*destroyed;
  }
};

TEST(SortedMapOwnershipTest, EveryTakenEntryIsDestroyedExactlyOnce) {
  using CountedEntry = VEKUtSortedMapEntry<NOXUnicodeString, Counted>;
  // Declared outside the block so that the map's destructor, which runs at the block's end, can
  // still count into it.
  int destroyed = 0;
  {
    VEKUtSortedMap<NOXUnicodeString, Counted> map;
    for (const char* key : {"a", "b", "c", "d", "e"}) {
      ASSERT_FALSE(map.Insert(new CountedEntry{key, Counted{&destroyed}}).IsAtEnd());
    }
    auto* refused = new CountedEntry{"c", Counted{&destroyed}};
    ASSERT_TRUE(map.Insert(refused).IsAtEnd());
    // Zero also shows that building and inserting the entries destroyed no counted copy along the
    // way.
    EXPECT_EQ(destroyed, 0);
    delete refused;
    EXPECT_EQ(destroyed, 1);

    // Rising inserts gave b(a,d(c,e)), so d has the children c and e, and c is its predecessor.
    // Freeing c's entry together with its old node would show up as 3 here or as a wrong total
    // later.
    EXPECT_TRUE(map.Erase("d"));  // two children: the predecessor's entry must survive
    EXPECT_EQ(destroyed, 2);
    map.Clear();
    // Two so far plus the four entries left, a, b, c and e. The map must stay usable after Clear,
    // as the next inserts show.
    EXPECT_EQ(destroyed, 6);
    ASSERT_FALSE(map.Insert(new CountedEntry{"a", Counted{&destroyed}}).IsAtEnd());
    ASSERT_FALSE(map.Insert(new CountedEntry{"b", Counted{&destroyed}}).IsAtEnd());
  }
  // One refused entry, five from the first filling and two that the map's destructor freed.
  EXPECT_EQ(destroyed, 8);
}

// The registry's shape: the map owns the name and only points at the variable.
struct Variable {
  int value;
};

TEST(SortedMapOwnershipTest, PointerValuesAreNeverDeleted) {
  using Registry = VEKUtSortedMap<NOXUnicodeString, Variable*>;
  using RegistryEntry = VEKUtSortedMapEntry<NOXUnicodeString, Variable*>;
  // These live on the stack and outlive the registry; a map that deleted its pointer values would
  // free memory that never came from new.
  Variable alpha{1};
  Variable beta{2};
  Variable gamma{3};
  {
    Registry registry;
    registry.Insert(new RegistryEntry{"beta", &beta});
    registry.Insert(new RegistryEntry{"alpha", &alpha});
    registry.Insert(new RegistryEntry{"gamma", &gamma});
    std::vector<Variable*> walked;
    // The walk follows key order, not insertion order: beta went in first but comes second.
    for (auto it = registry.Begin(); it != registry.End(); ++it) walked.push_back(it->value);
    EXPECT_EQ(walked, (std::vector<Variable*>{&alpha, &beta, &gamma}));

    EXPECT_TRUE(registry.Erase("beta"));
    const RegistryEntry probe{"beta", nullptr};
    EXPECT_EQ(registry.FindEntry(&probe), nullptr);
    registry.Clear();
    registry.Insert(new RegistryEntry{"alpha", &alpha});
  }
  EXPECT_EQ(alpha.value + beta.value + gamma.value, 6);
}

}  // namespace
}  // namespace sorted_map_test
