// The sorted map's tracked iterators: walking, and what becomes of them when entries leave.
#include <gtest/gtest.h>

#include <string>

#include "containers/VEKUtSortedMap.h"
#include "sorted_map_test_access.h"

namespace sorted_map_test {
namespace {

TEST_F(SortedMapTest, WalkVisitsKeysInOrderAndStaysAtTheEnd) {
  EXPECT_EQ(map_.Begin(), map_.End());
  Insert({"e", "a", "c"});
  std::string walked;
  TextIterator it = map_.Begin();
  for (; it != map_.End(); ++it) walked += it->key.ConvertToChar();
  EXPECT_EQ(walked, "ace");
  ++it;
  EXPECT_EQ(it, map_.End());

  const long reports = ErrorReports();
  EXPECT_EQ(it.operator->(), nullptr);
  EXPECT_EQ(ErrorReports(), reports) << "the end is not an error";
}

TEST_F(SortedMapTest, IteratorOnAnErasedEntryIsDetached) {
  Insert({"a", "b", "c"});
  // Declared outside the block so that it outlives on_b and its copy, and can show that their
  // destruction left the tracking intact.
  TextIterator on_c = Find("c");
  {
    TextIterator on_b = Find("b");
    TextIterator copy(on_b);
    ASSERT_TRUE(map_.Erase("b"));

    EXPECT_NE(on_b, map_.End());
    EXPECT_NE(copy, map_.End()) << "a copy is tracked as well";
    EXPECT_EQ(on_b, copy) << "detached iterators are all alike";
    EXPECT_NE(on_b, on_c);

    // Reading and stepping a detached iterator each report one error, hence +1 and then +2; the
    // step leaves it detached.
    const long reports = ErrorReports();
    EXPECT_EQ(on_b.operator->(), nullptr);
    EXPECT_EQ(ErrorReports(), reports + 1);
    EXPECT_EQ(NOXError::NOXGetLastError(0, nullptr)->GetCode(), E_FAIL);
    ++on_b;
    EXPECT_EQ(ErrorReports(), reports + 2);
    EXPECT_NE(on_b, map_.End());
    EXPECT_EQ(on_b, copy);
  }
  // The detached iterators are gone; the map's list must not still reach them.
  EXPECT_EQ(KeyAt(on_c), "c");
  // c is the last key, so this step puts on_c at the end, where the later Clear must leave it
  // instead of detaching it.
  EXPECT_EQ(KeyAt(++on_c), "end");
  EXPECT_TRUE(map_.Erase("a"));
  map_.Clear();
  EXPECT_EQ(on_c, map_.End());
}

TEST_F(SortedMapTest, ClearDetachesIteratorsOnEntriesAndKeepsThoseAtTheEnd) {
  Insert({"a", "b", "c"});
  TextIterator on_a = map_.Begin();
  TextIterator on_c = Find("c");
  // No key "x" exists, so this is an end iterator and must survive Clear like the one from End().
  TextIterator missing = Find("x");
  TextIterator end = map_.End();
  map_.Clear();

  EXPECT_EQ(CountOf(map_), 0);
  EXPECT_EQ(map_.Begin(), map_.End());
  EXPECT_EQ(KeyAt(on_a), "detached");
  EXPECT_EQ(KeyAt(on_c), "detached");
  EXPECT_EQ(missing, map_.End());
  EXPECT_EQ(end, map_.End());

  Insert({"c", "a"});
  // c goes in first and becomes the root, with a as its left child and nothing on the right.
  EXPECT_EQ(ShapeOf(map_), "c(a,)");
  EXPECT_EQ(KeyAt(map_.Begin()), "a");
  EXPECT_EQ(KeyAt(on_a), "detached") << "a detached iterator never comes back";
  EXPECT_EQ(missing, map_.End());
}

TEST_F(SortedMapTest, IteratorOnThePredecessorFollowsItsEntry) {
  // Inserted in this order, the keys balance to d(b(a,c),f(e,g)): d has two children, and its
  // predecessor c is a leaf.
  Insert({"a", "b", "c", "d", "e", "f", "g"});
  TextIterator on_c = Find("c");
  const TextEntry* entry_c = on_c.operator->();
  ASSERT_TRUE(map_.Erase("d"));  // c's entry moves into d's node, c's node is freed

  // The same entry address shows that the entry itself moved between nodes and was not copied.
  EXPECT_EQ(on_c.operator->(), entry_c);
  EXPECT_EQ(on_c, Find("c"));
  std::string rest;
  // Walks with a copy, so that on_c stays on c for the erase below.
  for (TextIterator walker(on_c); walker != map_.End(); ++walker)
    rest += walker->key.ConvertToChar();
  EXPECT_EQ(rest, "cefg");

  // Still tracked where its entry now lives, so erasing c must reach it.
  ASSERT_TRUE(map_.Erase("c"));
  EXPECT_EQ(KeyAt(on_c), "detached");
}

}  // namespace
}  // namespace sorted_map_test
