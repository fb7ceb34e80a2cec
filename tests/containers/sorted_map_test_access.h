// Read-only view of a sorted map's tree for the tests: its shape, its count, and a check of the
// invariants that every operation must keep.
#ifndef QUORLAN_TESTS_CONTAINERS_SORTED_MAP_TEST_ACCESS_H
#define QUORLAN_TESTS_CONTAINERS_SORTED_MAP_TEST_ACCESS_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "NOXUnicodeString.h"
#include "containers/VEKUtSortedMap.h"

class VEKUtSortedMapTestAccess {
 public:
  template <class Key, class Value>
  static const VEKUtSortedMapNode<Key, Value>* GetRoot(const VEKUtSortedMapBase<Key, Value>& map) {
    return map.tree_.GetRoot();
  }
  template <class Key, class Value>
  static int GetCount(const VEKUtSortedMapBase<Key, Value>& map) {
    return map.tree_.GetCount();
  }
};

namespace sorted_map_test {

using TextMap = VEKUtSortedMap<NOXUnicodeString, NOXUnicodeString>;
using TextEntry = VEKUtSortedMapEntry<NOXUnicodeString, NOXUnicodeString>;
using TextPosition = VEKUtSortedMapPosition<NOXUnicodeString, NOXUnicodeString>;
using TextIterator = VEKUtSortedMapIterator<NOXUnicodeString, NOXUnicodeString>;
using TextNode = VEKUtSortedMapNode<NOXUnicodeString, NOXUnicodeString>;

inline int CountOf(const TextMap& map) { return VEKUtSortedMapTestAccess::GetCount(map); }

// "d(b(a,c),f)" : a leaf is its key, an inner node lists its left and right subtree, either of
// which may be empty ("b(a,)").
inline std::string ShapeBelow(const TextNode* node) {
  if (node == nullptr) return "";
  std::string text = node->entry->key.ConvertToChar();
  if (node->left == nullptr && node->right == nullptr) return text;
  return text + "(" + ShapeBelow(node->left) + "," + ShapeBelow(node->right) + ")";
}
inline std::string ShapeOf(const TextMap& map) {
  return ShapeBelow(VEKUtSortedMapTestAccess::GetRoot(map));
}

// Walks the subtree checking parent links, stored heights and key order; returns the height.
inline int CheckBelow(const TextNode* node, const TextNode* parent, const NOXUnicodeString** last,
                      int* nodes, bool require_balance, std::string* fault) {
  if (node == nullptr) return 0;
  const std::string key = node->entry->key.ConvertToChar();
  if (node->parent != parent) *fault += "wrong parent at " + key + "; ";
  const int left = CheckBelow(node->left, node, last, nodes, require_balance, fault);
  if (*last != nullptr && !(**last < node->entry->key)) *fault += "out of order at " + key + "; ";
  *last = &node->entry->key;
  ++*nodes;
  const int right = CheckBelow(node->right, node, last, nodes, require_balance, fault);
  const int height = 1 + (left > right ? left : right);
  if (node->height != height) *fault += "wrong height at " + key + "; ";
  if (require_balance && (left - right > 1 || right - left > 1)) {
    *fault += "unbalanced at " + key + "; ";
  }
  return height;
}

// Order, parent links, heights and count; the AVL balance only on request, since an erase may
// legitimately leave a node off balance.
inline ::testing::AssertionResult TreeIsConsistent(const TextMap& map,
                                                   bool require_balance = false) {
  const TextNode* root = VEKUtSortedMapTestAccess::GetRoot(map);
  const NOXUnicodeString* last = nullptr;
  int nodes = 0;
  std::string fault;
  CheckBelow(root, nullptr, &last, &nodes, require_balance, &fault);
  if (nodes != CountOf(map))
    fault += "count " + std::to_string(CountOf(map)) + " for " + std::to_string(nodes) + " nodes; ";
  if (fault.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fault << "tree " << ShapeOf(map);
}

inline long ErrorReports() { return NOXError::NOXGetLastError(0, nullptr)->GetReportCount(); }

// A map of texts with the lookup pattern the library uses.
class SortedMapTest : public ::testing::Test {
 protected:
  void Insert(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      NOXUnicodeString value("value of ");
      value += key;
      auto* entry = new TextEntry{key, value};
      if (map_.Insert(entry).IsAtEnd()) {
        delete entry;
        ADD_FAILURE() << "insert of " << key << " refused";
      }
    }
  }

  TextIterator Find(const char* key) {
    TextPosition position(map_);
    map_.Find(key, &position);
    return TextIterator(position, &map_);
  }

  // The key an iterator stands on, "end" at the end, "detached" when it gives no entry otherwise.
  std::string KeyAt(const TextIterator& it) {
    if (it == map_.End()) return "end";
    const TextEntry* entry = it.operator->();
    return entry == nullptr ? "detached" : entry->key.ConvertToChar();
  }

  TextMap map_;
};

}  // namespace sorted_map_test

#endif  // QUORLAN_TESTS_CONTAINERS_SORTED_MAP_TEST_ACCESS_H
