// VEKUtSortedMapTree: the height-balanced binary search tree inside VEKUtSortedMap. It links,
// finds and unlinks nodes; what happens to an entry that leaves the tree (and to the iterators
// standing on it) is decided by the map that owns the tree.
//
// Nodes are never moved or copied: rotations only change links and heights, so a pointer to a
// node stays valid until the node is freed. That is what lets iterators hold node pointers.
// The order is CompareEntries, fixed by the template: a search compares keys directly, with
// no probe entry to build and no call through a pointer, and each node keeps its key's prefix
// (VEKUtKeyPrefix) beside the links, so that most steps of a search read the node alone.
// One thread at a time.
#ifndef VEK_UT_SORTED_MAP_TREE_H
#define VEK_UT_SORTED_MAP_TREE_H

#include <cstdint>

#include "containers/VEKUtSortedMapEntry.h"
#include "port/port.h"

template <class Key, class Value>
class VEKUtSortedMapBase;

// One cache line: the search reads a node's links and its key's prefix together.
template <class Key, class Value>
struct alignas(64) VEKUtSortedMapNode {
  VEKUtSortedMapEntry<Key, Value>* entry;  // never null while the node is linked
  VEKUtSortedMapNode* left;                // smaller keys
  VEKUtSortedMapNode* right;               // greater keys
  VEKUtSortedMapNode* parent;              // null at the root
  int height;                              // 1 for a leaf; an absent subtree counts 0
  // The entry's key as the tree compares it (VEKUtKeyView), beside the links: a search step
  // reads the node and, only when the prefixes agree, the key's bytes, never the entry.
  std::uint32_t keyLength;
  VEKUtKeyPrefix prefix;
  const char* keyText;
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
  // REQUIRES: every node has been freed (DisposeAll).
  ~VEKUtSortedMapTree() {
    while (blocks_ != nullptr) {
      NodeBlock* next = blocks_->next;
      delete blocks_;
      blocks_ = next;
    }
  }

  Node* GetRoot() const { return root_; }
  int GetCount() const { return count_; }

  // Links `entry` in a new node and returns that node. Returns null, and leaves the tree exactly as
  // it was, when an entry with an equal key is already there.
  Node* Insert(Entry* entry) {
    const VEKUtKeyView view = ViewOf(entry->key);
    Node* above = nullptr;
    Node** link = &root_;
    while (*link != nullptr) {
      above = *link;
      const int order = Order(above, view, entry->key);
      // An equal key stops the insert before anything on the path is touched.
      if (order == 0) return nullptr;
      link = order > 0 ? &above->left : &above->right;
    }
    Node* made = NewNode();
    made->left = made->right = nullptr;
    made->parent = above;
    made->height = 1;
    Hold(made, entry, view);
    *link = made;
    ++count_;
    RebalanceUpFrom(above);
    return made;
  }

  // The node whose key equals `key`, or null.
  Node* FindNode(const Key& key) const {
    const VEKUtKeyView view = ViewOf(key);
    Node* node = root_;
    while (node != nullptr) {
      const int order = Order(node, view, key);
      if (order == 0) return node;
      node = order > 0 ? node->left : node->right;
    }
    return nullptr;
  }

  // The node of the least key not less than `key`, or null.
  Node* FindLowerBound(const Key& key) const {
    const VEKUtKeyView view = ViewOf(key);
    Node* candidate = nullptr;
    for (Node* node = root_; node != nullptr;) {
      if (Order(node, view, key) >= 0) {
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
    const VEKUtKeyView view = ViewOf(key);
    Node* candidate = nullptr;
    for (Node* node = root_; node != nullptr;) {
      if (Order(node, view, key) > 0) {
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

  // Unlinks `node`, which a search has found, without searching again: `owner` disposes of its
  // entry, and the nodes above it are rebalanced from the bottom up, as an erase by key would
  // rebalance them on its way back from the node.
  // REQUIRES: `node` is linked in this tree.
  void EraseNode(Node* node, Owner* owner) {
    Node* above = node->parent;
    const bool onLeft = above != nullptr && above->left == node;
    Node* replacement = Unlink(node, owner);
    if (above == nullptr) {
      root_ = LinkBelow(replacement, nullptr);
    } else {
      (onLeft ? above->left : above->right) = LinkBelow(replacement, above);
    }
    // An erase may leave a node off balance by two (see Rebalance), which the walk above a subtree
    // of unchanged height then has to look for; the tree is free of them again once empty.
    balanced_ = false;
    RebalanceUpFrom(above);
    if (--count_ == 0) balanced_ = true;
  }

  // Hands every entry to `owner` for disposal, children before their parent, and frees every node.
  void DisposeAll(Owner* owner) {
    DisposeBelow(root_, owner);
    root_ = nullptr;
    count_ = 0;
    balanced_ = true;
  }

 private:
  // The order of the node's key against `key`, whose prefix is `prefix`: the node's own copy of
  // its prefix decides whenever the two differ.
  static int Order(const Node* node, const VEKUtKeyView& view, const Key& key) {
    // The next step reads one of the children: both are asked for now, so that their loads
    // overlap this comparison and, when the prefixes agree, the read of the key's bytes.
    QuorlanPort::Prefetch(node->left);
    QuorlanPort::Prefetch(node->right);
    const int order = node->prefix.Compare(view.prefix);
    if (order != 0) return order;
    if (node->keyText == nullptr) return CompareKeys(node->entry->key, key);
    // Equal prefixes mostly mean the key searched for: its entry is asked for while the texts
    // are compared, since the caller reads it next.
    QuorlanPort::Prefetch(node->entry);
    return NOXUnicodeString::CompareBytes(node->keyText, node->keyLength, view.text, view.length);
  }

  // Makes `node` hold `entry`, whose key `view` shows.
  static void Hold(Node* node, Entry* entry, const VEKUtKeyView& view) {
    node->entry = entry;
    node->keyLength = static_cast<std::uint32_t>(view.length);
    node->prefix = view.prefix;
    node->keyText = view.text;
  }

  // Nodes come from blocks of kBlockNodes, so that the nodes of a tree lie side by side and a
  // search touches fewer cache lines; a freed node waits, linked through `left`, for the next
  // insert. The blocks go with the tree.
  static constexpr int kBlockNodes = 64;
  struct NodeBlock {
    NodeBlock* next;
    Node nodes[kBlockNodes];
  };

  Node* NewNode() {
    if (free_ == nullptr) {
      auto* block = new NodeBlock;
      block->next = blocks_;
      blocks_ = block;
      for (Node& node : block->nodes) FreeNode(&node);
    }
    Node* node = free_;
    free_ = node->left;
    return node;
  }

  void FreeNode(Node* node) {
    node->left = free_;
    free_ = node;
  }

  static int HeightOf(const Node* node) { return node == nullptr ? 0 : node->height; }

  // Rebalances `node` and every node above it, each storing what its rebalanced child became.
  // Above a subtree that comes out as tall as it went in, a node's rebalancing only refreshes a
  // height that is already right, unless the node is off balance by exactly two: those are
  // rebalanced, and the others skipped. While the tree holds no node off balance, which is so as
  // long as only inserts have changed it, the walk ends at that subtree.
  void RebalanceUpFrom(Node* node) {
    bool changed = true;  // whether a child of `node` changed its height
    while (node != nullptr) {
      Node* above = node->parent;
      if (changed || IsOffByTwo(node)) {
        const int before = node->height;
        const bool onLeft = above != nullptr && above->left == node;
        Node* subtree = Rebalance(node);
        if (above == nullptr) {
          root_ = subtree;
          root_->parent = nullptr;
        } else {
          (onLeft ? above->left : above->right) = LinkBelow(subtree, above);
        }
        changed = subtree->height != before;
      } else if (balanced_) {
        return;
      }
      node = above;
    }
  }

  static bool IsOffByTwo(const Node* node) {
    const int difference = HeightOf(node->left) - HeightOf(node->right);
    return difference == 2 || difference == -2;
  }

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

  // Returns what takes the node's place. A node with two children stays linked and takes over the
  // entry of its in-order predecessor, whose node is freed instead.
  Node* Unlink(Node* node, Owner* owner) {
    owner->DisposeOf(node);
    if (node->left == nullptr || node->right == nullptr) {
      Node* heir = node->left != nullptr ? node->left : node->right;
      FreeNode(node);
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
    target->keyLength = node->keyLength;
    target->prefix = node->prefix;
    target->keyText = node->keyText;
    owner->MoveIterators(node, target);
    Node* rest = node->left;
    FreeNode(node);
    return rest;
  }

  void DisposeBelow(Node* node, Owner* owner) {
    if (node == nullptr) return;
    DisposeBelow(node->left, owner);
    DisposeBelow(node->right, owner);
    owner->DisposeOf(node);
    FreeNode(node);
  }

  Node* root_ = nullptr;
  int count_ = 0;
  Node* free_ = nullptr;
  bool balanced_ = true;  // no node is off balance by two or more
  NodeBlock* blocks_ = nullptr;
};

#endif  // VEK_UT_SORTED_MAP_TREE_H
