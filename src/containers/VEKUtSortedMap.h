// VEKUtSortedMap: an ordered map with unique keys that owns heap-allocated entries and tracks its
// iterators. The library keeps its registry (name to variable) and its stored-value table (name
// to value text) in it. When an entry leaves the map, every iterator standing on it is detached,
// so no iterator is ever left on freed memory.
//
//   VEKUtSortedMap<NOXUnicodeString, NOXUnicodeString> table;
//   auto* entry = new VEKUtSortedMapEntry<NOXUnicodeString, NOXUnicodeString>{"Name", "1"};
//   if (table.Insert(entry).IsAtEnd()) delete entry;   // key taken: the entry is still ours
//   for (auto it = table.Begin(); it != table.End(); ++it) Use(it->key, it->value);
//   table.Erase("Name");
//
// One thread at a time, also for reading: a lookup links an iterator into the map's list.
#ifndef VEK_UT_SORTED_MAP_H
#define VEK_UT_SORTED_MAP_H

#include "containers/VEKUtListLink.h"
#include "containers/VEKUtSortedMapEntry.h"
#include "containers/VEKUtSortedMapIterator.h"
#include "containers/VEKUtSortedMapTree.h"

// Holds the map's state and takes it down: the destructor disposes of every entry and lets go of
// the iterators. VEKUtSortedMap adds the operations and no state.
template <class Key, class Value>
class VEKUtSortedMapBase {
 public:
  using Entry = VEKUtSortedMapEntry<Key, Value>;
  using Position = VEKUtSortedMapPosition<Key, Value>;
  using Iterator = VEKUtSortedMapIterator<Key, Value>;

  VEKUtSortedMapBase(const VEKUtSortedMapBase&) = delete;
  VEKUtSortedMapBase& operator=(const VEKUtSortedMapBase&) = delete;

  // Disposes of every entry. REQUIRES: every iterator but the end iterator is already destroyed;
  // whatever is still on the list is cut loose without being told.
  virtual ~VEKUtSortedMapBase() {
    Clear();
    delete end_;
    VEKUtListLink::CutList(&iterators_);
  }

  // Destroys and frees every entry. Iterators that stood on an entry are detached; iterators at
  // the end stay attached and equal to End(). The map can be used again at once.
  void Clear() {
    DetachIteratorsIf(
        [](const Position& at) { return at.tree_ != nullptr && at.node_ != nullptr; });
    tree_.DisposeAll(this);
  }

 protected:
  using Tree = VEKUtSortedMapTree<Key, Value>;
  using Node = VEKUtSortedMapNode<Key, Value>;

  VEKUtSortedMapBase() {
    // The end iterator links itself into the list, so the list must be empty and ready first.
    end_ = new Iterator(Position(*this), this);
  }

  Tree& GetTree() { return tree_; }
  const Iterator& GetEndIterator() const { return *end_; }

 private:
  friend Position;
  friend Iterator;
  friend Tree;
  friend class VEKUtSortedMapTestAccess;

  // Runs once for every entry that leaves the map: sets aside the iterators standing on the node,
  // then frees the entry. The node itself is the tree's to free.
  void DisposeOf(Node* node) {
    DetachIteratorsIf(
        [node](const Position& at) { return at.tree_ != nullptr && at.node_ == node; });
    delete node->entry;
  }

  // Called when the entry of `from` moves into `to` and `from` is about to be freed: iterators
  // follow their entry, so they go on reading what they read before.
  void MoveIterators(Node* from, Node* to) {
    for (VEKUtListLink* link = iterators_; link != nullptr; link = link->GetNext()) {
      Iterator* iterator = static_cast<Iterator*>(link);
      if (iterator->position_.node_ == from) iterator->position_.node_ = to;
    }
  }

  template <class Standing>
  void DetachIteratorsIf(Standing standing) {
    VEKUtListLink* link = iterators_;
    while (link != nullptr) {
      VEKUtListLink* next = link->GetNext();
      // Only this map's iterators are ever put on its list.
      Iterator* iterator = static_cast<Iterator*>(link);
      if (standing(iterator->position_)) {
        iterator->position_ = Position();
        iterator->TakeOffFrom(&iterators_);
      }
      link = next;
    }
  }

  Tree tree_;
  Iterator* end_ = nullptr;
  VEKUtListLink* iterators_ = nullptr;
};

template <class Key, class Value>
class VEKUtSortedMap final : public VEKUtSortedMapBase<Key, Value> {
 public:
  using Entry = VEKUtSortedMapEntry<Key, Value>;
  using Position = VEKUtSortedMapPosition<Key, Value>;
  using Iterator = VEKUtSortedMapIterator<Key, Value>;

  // An empty map ordered by CompareEntries.
  VEKUtSortedMap() = default;
  ~VEKUtSortedMap() override = default;

  // Places *position on the entry whose key equals `key`, or leaves it at the end.
  // REQUIRES: *position comes in at the end of this map.
  virtual void Find(const Key& key, Position* position) {
    if (this->GetTree().GetRoot() == nullptr) return;
    position->PlaceOn(this->GetTree().FindNode(key));
  }

  // Places *position on the first entry whose key is not less than `key`, or at the end.
  // REQUIRES: *position comes in at the end of this map.
  virtual void LowerBound(const Key& key, Position* position) {
    position->PlaceOn(this->GetTree().FindLowerBound(key));
  }

  // Places *position on the first entry whose key is greater than `key`, or at the end.
  // REQUIRES: *position comes in at the end of this map.
  virtual void UpperBound(const Key& key, Position* position) {
    position->PlaceOn(this->GetTree().FindUpperBound(key));
  }

  // An iterator on the entry whose key equals `key`, or at the end: one search.
  Iterator Locate(const Key& key) {
    Position position(*this);
    Find(key, &position);
    return Iterator(position, this);
  }

  // Takes ownership of `entry` and returns a position on it. When an entry with an equal key is
  // already there, nothing changes, the stored entry keeps its value, and the position is at the
  // end: the caller still owns `entry` and must free it.
  Position Insert(Entry* entry) {
    Position result(*this);
    result.PlaceOn(this->GetTree().Insert(entry));
    return result;
  }

  // The stored entry whose key equals the probe's, owned by the map, or null. Only the probe's key
  // is read. The entry's value may be changed in place; its key must not be.
  Entry* FindEntry(const Entry* probe) {
    typename VEKUtSortedMapBase<Key, Value>::Node* node = this->GetTree().FindNode(probe->key);
    return node == nullptr ? nullptr : node->entry;
  }

  // Destroys and frees the entry whose key equals `key` and detaches the iterators standing on
  // it. Returns false, touching nothing, when there is no such entry.
  bool Erase(const Key& key) {
    // A plain position, not a tracked iterator: nothing runs between the search and the erase
    // that could free the node, and a temporary iterator would put a soon-dead address on the
    // map's list.
    Position found(*this);
    Find(key, &found);
    if (found.IsAtEnd()) return false;
    this->GetTree().EraseNode(found.node_, this);
    return true;
  }

  // Erase for a caller that has found the entry already: destroys and frees the entry that
  // `found` stands on and detaches the iterators standing on it, `found` among them. Returns
  // false, touching nothing, when `found` is at the end or detached.
  // REQUIRES: `found` is an iterator of this map.
  bool EraseAt(const Iterator& found) {
    if (found == End()) return false;
    if (found.operator->() == nullptr) return false;
    this->GetTree().EraseNode(found.position_.node_, this);
    return true;
  }

  // An iterator on the entry with the least key, or at the end of an empty map.
  Iterator Begin() {
    Position first(*this);
    first.PlaceOn(this->GetTree().GetLeftmost(this->GetTree().GetRoot()));
    return Iterator(first, this);
  }

  // An iterator at the end of this map.
  Iterator End() { return Iterator(this->GetEndIterator()); }
};

#endif  // VEK_UT_SORTED_MAP_H
