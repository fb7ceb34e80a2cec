/*
 * Exercises a list of untyped pointers whose positions start at 1, through editing, sorting,
 * comparing and copying. The elements are the addresses of four ints, whose values play no part.
 * Edits report their outcome as a position or a count, with 0 for nothing done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NOXRawCollPV.h"

namespace {

int a, b, c, d;

std::vector<void*> Items(const NOXRawCollPV& list, int size) {
  std::vector<void*> items;
  for (int i = 1; i <= size; ++i) items.push_back(list[i]);
  return items;
}

int ByAddress(const void* x, const void* y) { return x < y ? -1 : x > y ? 1 : 0; }

TEST(RawCollTest, AppendInsertAndRemoveKeepOnePositionPerElement) {
  NOXRawCollPV list;
  EXPECT_EQ(1, list.Append(&a));
  EXPECT_EQ(2, list.Append(&c));
  EXPECT_EQ(1, list.InsertAt(2, &b));
  // Position 5 leaves a gap after three elements, so the insert is refused.
  EXPECT_EQ(0, list.InsertAt(5, &d));
  EXPECT_EQ((std::vector<void*>{&a, &b, &c}), Items(list, 3));
  EXPECT_EQ(2, list.Locate(&b));
  EXPECT_EQ(0, list.Locate(&b, 3));
  EXPECT_EQ(2, list.RemoveValue(&b));
  EXPECT_EQ(0, list.RemoveValue(&b));
  EXPECT_EQ((std::vector<void*>{&a, &c}), Items(list, 2));
  EXPECT_EQ(4, list.Append(list)) << "appending itself doubles the list";
  EXPECT_EQ(2, list.NbOccur(&a));
  // From a, c, a, c the later copies go and the first of each stays in place.
  EXPECT_EQ(2, list.RemoveDuplicates(nullptr));
  EXPECT_EQ((std::vector<void*>{&a, &c}), Items(list, 2));
  EXPECT_EQ(0, list.RemovePosition(3, 1u));
  // Five are asked for, but only one element stands from position 2 on.
  EXPECT_EQ(1, list.RemovePosition(2, 5u));
  EXPECT_EQ((std::vector<void*>{&a}), Items(list, 1));
}

TEST(RawCollTest, SizeNullsSortAndCompare) {
  NOXRawCollPV list;
  list.Append(&a);
  // Padding one element to a size of 3 adds two nulls, which RemoveNulls then counts.
  EXPECT_EQ(3, list.Size(3, nullptr));
  EXPECT_EQ(2, list.RemoveNulls());
  list.Append(&c);
  list.Append(&b);
  list.QuickSort(ByAddress);
  NOXRawCollPV sorted(list);
  EXPECT_EQ(0, NOXRawCollPV::Compare(list, sorted, ByAddress));
  // The ints may lie in any order in memory, so only neighbours are compared.
  EXPECT_LE(ByAddress(list[1], list[2]), 0);
  EXPECT_LE(ByAddress(list[2], list[3]), 0);
  sorted.RemovePosition(3);
  // The two agree on their first two elements, so the longer list is the greater.
  EXPECT_GT(NOXRawCollPV::Compare(list, sorted, ByAddress), 0);
  EXPECT_NE(0, list != sorted);

  NOXRawCollPV common;
  NOXRawCollPV::Intersection(list, sorted, common);
  EXPECT_EQ(0, common != sorted);
  void* array[3] = {};
  list.FillArray(array, 3);
  NOXRawCollPV copy(array, 3);
  EXPECT_EQ(0, copy != list);
  copy.RemoveAll(NOXCollec::FreeMemory);
  EXPECT_EQ(1, copy.Append(&d));
}

// An empty collection has no storage yet; copying it or appending it must not hand that null
// storage to the memory functions.
TEST(RawCollTest, EmptyCollectionsCopyAssignAndAppend) {
  const NOXRawCollPV empty;
  NOXRawCollPV copy(empty);
  EXPECT_EQ(0, copy != empty);
  NOXRawCollPV assigned;
  assigned = empty;
  EXPECT_EQ(0, assigned.Append(empty));
  NOXRawCollPV held;
  held.Append(&a);
  held = empty;
  EXPECT_EQ(0, held != empty);
  EXPECT_EQ(1, held.Append(&b)) << "the assignment left the collection empty";
}

}  // namespace
