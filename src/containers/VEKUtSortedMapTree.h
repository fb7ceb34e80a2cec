// VEKUtSortedMapTree: the height-balanced binary search tree inside VEKUtSortedMap. It links,
// finds and unlinks nodes; what happens to an entry that leaves the tree (and to the iterators
// standing on it) is decided by the map that owns the tree.
//
// Nodes are never moved or copied: rotations only change links and heights, so a pointer to a
// node stays valid until the node is freed. That is what lets iterators hold node pointers.
// The order is VEKUtCompareEntries, fixed by the template: a search compares keys directly, with
// no probe entry to build and no call through a pointer, and each node keeps its key's prefix
// (VEKUtKeyPrefix) beside the links, so that most steps of a search read the node alone.
// One thread at a time.
#ifndef VEK_UT_SORTED_MAP_TREE_H
#define VEK_UT_SORTED_MAP_TREE_H

#include <cstdint>

#include "containers/VEKUtSortedMapEntry.h"

template <class Key, class Value>
class VEKUtSortedMapBase;

template <class Key, class Value>
struct VEKUtSortedMapNode {
  VEKUtSortedMapEntry<Key, Value>* entry;  // never null while the node is linked
  VEKUtSortedMapNode* left;                // smaller keys
  VEKUtSortedMapNode* right;               // greater keys
  VEKUtSortedMapNode* parent;              // null at the root
  int height;                              // 1 for a leaf; an absent subtree counts 0
  std::uint64_t prefix;                    // VEKUtKeyPrefix of the entry's key
};

template <class Key, class Value>
class VEKUtSortedMapTree {
 public:
  using Entry = VEKUtSortedMapEntry<Key, Value>;
  using Node = VEKUtSortedMapNode<Key, Value>;
  using Owner = VEKUtSortedMapBase<Key, Value>;

  VEKUtSortedMapTree() = default;
  VEKUtSortedMapTree(const VEKUtSortedMapTree&) = delete;
  VEKUtSortedMapTree& operator=(const VEKUtSortedMapTree&) = delete;

  Node* GetRoot() const { return root_; }
  int GetCount() const { return count_; }

  // Links `entry` in a new node and returns that node. Returns null, and leaves the tree exactly as
  // it was, when an entry with an equal key is already there.
  Node* Insert(Entry* entry) {
    Node* added = nullptr;
    Node* root = InsertBelow(root_, entry, VEKUtKeyPrefix(entry->key), &added);
    if (added == nullptr) return nullptr;
    root_ = root;
    root_->parent = nullptr;
    ++count_;
    return added;
  }

  // The node whose key equals `key`, or null.
  Node* FindNode(const Key& key) const {
    const std::uint64_t prefix = VEKUtKeyPrefix(key);
    Node* node = root_;
    while (node != nullptr) {
      const int order = Order(node, prefix, key);
      if (order == 0) return node;
      node = order > 0 ? node->left : node->right;
    }
    return nullptr;
  }

  // The node of the least key not less than `key`, or null.
  Node* FindLowerBound(const Key& key) const {
    const std::uint64_t prefix = VEKUtKeyPrefix(key);
    Node* candidate = nullptr;
    for (Node* node = root_; node != nullptr;) {
      if (Order(node, prefix, key) >= 0) {
        candidate = node;
        node = node->left;
      } else {
        node = node->right;
      }
    }
    return candidate;
  }

  // The node of the least key greater than `key`, or null.
  Node* FindUpperBound(const Key& key) const {
    const std::uint64_t prefix = VEKUtKeyPrefix(key);
    Node* candidate = nullptr;
    for (Node* node = root_; node != nullptr;) {
      if (Order(node, prefix, key) > 0) {
        candidate = node;
        node = node->left;
      } else {
        node = node->right;
      }
    }
    return candidate;
  }

  static Node* GetLeftmost(Node* node) {
    while (node != nullptr && node->left != nullptr) node = node->left;
    return node;
  }

  // The node of the next greater key, or null after the last one.
  static Node* GetNext(Node* node) {
    if (node->right != nullptr) return GetLeftmost(node->right);
    Node* parent = node->parent;
    while (parent != nullptr && node == parent->right) {
      node = parent;
      parent = parent->parent;
    }
    return parent;
  }

  // Unlinks the node whose key equals the probe's; `owner` disposes of its entry before anything
  // is relinked, so the probe may be that very entry. Returns whether a node was found.
  bool Erase(const Entry* probe, Owner* owner) {
    bool erased = false;
    root_ = EraseBelow(root_, probe, VEKUtKeyPrefix(probe->key), owner, &erased);
    if (root_ != nullptr) root_->parent = nullptr;
    if (erased) --count_;
    return erased;
  }

  // Hands every entry to `owner` for disposal, children before their parent, and frees every node.
  void DisposeAll(Owner* owner) {
    DisposeBelow(root_, owner);
    root_ = nullptr;
    count_ = 0;
  }

 private:
  // The order of the node's key against `key`, whose prefix is `prefix`: the node's own copy of
  // its prefix decides whenever the two differ.
  static int Order(const Node* node, std::uint64_t prefix, const Key& key) {
    if (node->prefix != prefix) return node->prefix < prefix ? -1 : 1;
    return VEKUtCompareKeys(node->entry->key, key);
  }

  static int HeightOf(const Node* node) { return node == nullptr ? 0 : node->height; }

  static void RefreshHeight(Node* node) {
    const int left = HeightOf(node->left);
    const int right = HeightOf(node->right);
    node->height = 1 + (left > right ? left : right);
  }

  // Stores `child` under `parent` as far as the child's side of the link goes; the caller stores
  // the result in the parent's link.
  static Node* LinkBelow(Node* child, Node* parent) {
    if (child != nullptr) child->parent = parent;
    return child;
  }

  static Node* RotateLeft(Node* node) {
    Node* right = node->right;
    right->parent = node->parent;
    node->right = LinkBelow(right->left, node);
    right->left = node;
    node->parent = right;
    RefreshHeight(node);
    RefreshHeight(right);
    return right;
  }

  static Node* RotateRight(Node* node) {
    Node* left = node->left;
    left->parent = node->parent;
    node->left = LinkBelow(left->right, node);
    left->right = node;
    node->parent = left;
    RefreshHeight(node);
    RefreshHeight(left);
    return left;
  }

  // Returns the root of the node's subtree after the step. Only a difference of exactly two
  // rotates; any other difference just refreshes the height. On a tie between the grandchildren
  // the double rotation is taken: the single one is kept for a strictly taller outer grandchild.
  static Node* Rebalance(Node* node) {
    const int left = HeightOf(node->left);
    const int right = HeightOf(node->right);
    if (left == right + 2) {
      Node* child = node->left;
      if (HeightOf(child->left) <= HeightOf(child->right)) node->left = RotateLeft(child);
      return RotateRight(node);
    }
    if (right == left + 2) {
      Node* child = node->right;
      if (HeightOf(child->left) >= HeightOf(child->right)) node->right = RotateRight(child);
      return RotateLeft(node);
    }
    RefreshHeight(node);
    return node;
  }

  Node* InsertBelow(Node* node, Entry* entry, std::uint64_t prefix, Node** added) {
    if (node == nullptr) {
      *added = new Node{entry, nullptr, nullptr, nullptr, 1, prefix};
      return *added;
    }
    const int order = Order(node, prefix, entry->key);
    // An equal key stops the insert before anything on the path is touched.
    if (order == 0) return node;
    Node** link = order > 0 ? &node->left : &node->right;
    Node* subtree = InsertBelow(*link, entry, prefix, added);
    if (*added == nullptr) return node;
    *link = LinkBelow(subtree, node);
    return Rebalance(node);
  }

  Node* EraseBelow(Node* node, const Entry* probe, std::uint64_t prefix, Owner* owner,
                   bool* erased) {
    if (node == nullptr) return nullptr;
    const int order = Order(node, prefix, probe->key);
    if (order == 0) {
      *erased = true;
      return Unlink(node, owner);
    }
    Node** link = order > 0 ? &node->left : &node->right;
    *link = LinkBelow(EraseBelow(*link, probe, prefix, owner, erased), node);
    return Rebalance(node);
  }

  // Returns what takes the node's place. A node with two children stays linked and takes over the
  // entry of its in-order predecessor, whose node is freed instead.
  Node* Unlink(Node* node, Owner* owner) {
    owner->DisposeOf(node);
    if (node->left == nullptr || node->right == nullptr) {
      Node* heir = node->left != nullptr ? node->left : node->right;
      delete node;
      return heir;
    }
    node->left = LinkBelow(TakeGreatest(node->left, node, owner), node);
    return Rebalance(node);
  }

  // Moves the entry of the subtree's rightmost node into `target`, frees that node and returns the
  // subtree's new root.
  Node* TakeGreatest(Node* node, Node* target, Owner* owner) {
    if (node->right != nullptr) {
      node->right = LinkBelow(TakeGreatest(node->right, target, owner), node);
      return Rebalance(node);
    }
    target->entry = node->entry;
    target->prefix = node->prefix;
    owner->MoveIterators(node, target);
    Node* rest = node->left;
    delete node;
    return rest;
  }

  static void DisposeBelow(Node* node, Owner* owner) {
    if (node == nullptr) return;
    DisposeBelow(node->left, owner);
    DisposeBelow(node->right, owner);
    owner->DisposeOf(node);
    delete node;
  }

  Node* root_ = nullptr;
  int count_ = 0;
};

#endif  // VEK_UT_SORTED_MAP_TREE_H
