// VEKUtSortedMapPosition and VEKUtSortedMapIterator: where a lookup or a walk of a VEKUtSortedMap
// stands. A position is a plain value; an iterator is a position that its map tracks, so that an
// erase or a clear can set the iterator aside instead of leaving it on a freed entry.
//
//   VEKUtSortedMapPosition<Key, Value> position(map);     // at the end of map
//   map.Find(key, &position);
//   VEKUtSortedMapIterator<Key, Value> found(position, &map);
//   if (found != map.End()) Use(found->value);
//
// One thread at a time: even a lookup changes the map's list of iterators.
#ifndef VEK_UT_SORTED_MAP_ITERATOR_H
#define VEK_UT_SORTED_MAP_ITERATOR_H

#include "NOXCom.h"
#include "NOXError.h"
#include "containers/VEKUtListLink.h"
#include "containers/VEKUtSortedMapTree.h"

template <class Key, class Value>
class VEKUtSortedMap;
template <class Key, class Value>
class VEKUtSortedMapIterator;

template <class Key, class Value>
class VEKUtSortedMapPosition {
 public:
  // Detached: no map, no entry.
  VEKUtSortedMapPosition() = default;
  // At the end of `map`: where Find, LowerBound and UpperBound expect a position to come in.
  explicit VEKUtSortedMapPosition(const VEKUtSortedMapBase<Key, Value>& map) : tree_(&map.tree_) {}

  // True when the position stands on no entry: at the end of its map, or detached.
  bool IsAtEnd() const { return at_end_; }

 private:
  friend class VEKUtSortedMapBase<Key, Value>;
  friend class VEKUtSortedMap<Key, Value>;
  friend class VEKUtSortedMapIterator<Key, Value>;
  using Node = VEKUtSortedMapNode<Key, Value>;

  void PlaceOn(Node* node) {
    node_ = node;
    at_end_ = node == nullptr;
  }
  VEKUtSortedMapEntry<Key, Value>* GetEntry() const {
    return node_ == nullptr ? nullptr : node_->entry;
  }

  const VEKUtSortedMapTree<Key, Value>* tree_ = nullptr;
  Node* node_ = nullptr;
  bool at_end_ = true;
};

template <class Key, class Value>
class VEKUtSortedMapIterator : public VEKUtListLink {
 public:
  using Entry = VEKUtSortedMapEntry<Key, Value>;
  using Position = VEKUtSortedMapPosition<Key, Value>;
  using Map = VEKUtSortedMapBase<Key, Value>;

  // Stands where `position` stands and, given an owner, is tracked by it.
  // REQUIRES: a non-null owner is the map that `position` belongs to.
  VEKUtSortedMapIterator(const Position& position, Map* owner)
      : position_(position), owner_(owner) {
    if (owner_ != nullptr) AttachTo(&owner_->iterators_);
  }

  // Stands where `other` stands and is tracked by the same map, if any.
  VEKUtSortedMapIterator(const VEKUtSortedMapIterator& other)
      : VEKUtListLink(), position_(other.position_), owner_(other.owner_) {
    if (owner_ != nullptr) AttachTo(&owner_->iterators_);
  }

  VEKUtSortedMapIterator& operator=(const VEKUtSortedMapIterator&) = delete;

  ~VEKUtSortedMapIterator() override {
    if (owner_ != nullptr) TakeOffFrom(&owner_->iterators_);
    position_.tree_ = nullptr;
    position_.node_ = nullptr;
  }

  // Forgets the owner. The map's list calls this when it takes the iterator off; a detached
  // iterator is never attached again.
  void Detach() override { owner_ = nullptr; }

  // Equal when both stand in the same map on the same entry. All iterators at the end of one map
  // are equal, and so are all detached ones; the at-end flag plays no part.
  bool operator==(const VEKUtSortedMapIterator& other) const {
    return position_.tree_ == other.position_.tree_ &&
           position_.GetEntry() == other.position_.GetEntry();
  }
  bool operator!=(const VEKUtSortedMapIterator& other) const { return !(*this == other); }

  // The entry the iterator stands on, owned by the map; null at the end. A detached iterator
  // reports E_FAIL to NOXError and yields null.
  Entry* operator->() const {
    if (owner_ == nullptr) {
      NOXError::NOXGetLastError(E_FAIL, nullptr);
      return nullptr;
    }
    return position_.GetEntry();
  }

  // Moves to the entry with the next greater key, or to the end after the last one. At the end it
  // stays there; a detached iterator reports E_FAIL to NOXError and stays detached.
  VEKUtSortedMapIterator& operator++() {
    if (owner_ == nullptr) {
      NOXError::NOXGetLastError(E_FAIL, nullptr);
      return *this;
    }
    if (position_.node_ != nullptr) {
      position_.PlaceOn(VEKUtSortedMapTree<Key, Value>::GetNext(position_.node_));
    }
    return *this;
  }

 private:
  friend class VEKUtSortedMapBase<Key, Value>;
  friend class VEKUtSortedMap<Key, Value>;

  Position position_;
  Map* owner_;
};

#endif  // VEK_UT_SORTED_MAP_ITERATOR_H
