// VEKUtSortedMapEntry: one key and its value, allocated by the caller and handed to
// VEKUtSortedMap::Insert, which owns it from a successful insert on.
//
//   auto* entry = new VEKUtSortedMapEntry<NOXUnicodeString, NOXUnicodeString>{name, text};
//   if (map.Insert(entry).IsAtEnd()) delete entry;   // the key was taken: still ours
//
// One thread at a time.
#ifndef VEK_UT_SORTED_MAP_ENTRY_H
#define VEK_UT_SORTED_MAP_ENTRY_H

#include <cstdint>
#include <cstring>

#include "NOXUnicodeString.h"

template <class Key, class Value>
struct VEKUtSortedMapEntry {
  // Never changed while the entry is in a map: the tree is ordered by it.
  Key key;
  // May be changed in place through the pointer that a lookup gives.
  Value value;
};

// The order of every map in the library: -1 when the first key is less, 1 when the second is
// less, 0 when neither is, which is what makes two keys the same key. Only operator< of the key is
// used, so a key type needs nothing more to be ordered.
template <class Key>
int VEKUtCompareKeys(const Key& first, const Key& second) {
  if (first < second) return -1;
  if (second < first) return 1;
  return 0;
}

// Texts, the keys of both maps, in one pass over the bytes instead of two: a search compares
// at every level of the tree, and the second operator< repeated the first one's work.
inline int VEKUtCompareKeys(const NOXUnicodeString& first, const NOXUnicodeString& second) {
  return first.Compare(second);
}

// The first eight bytes of a key as a big-endian number, zero-padded: when the prefixes of two
// keys differ, they order the keys as the keys' own comparison does, so a search decides most
// steps on a number held in the tree's node, without reaching the key's text. Keys of other
// types have no prefix and are always compared whole.
template <class Key>
std::uint64_t VEKUtKeyPrefix(const Key&) {
  return 0;
}

inline std::uint64_t VEKUtKeyPrefix(const NOXUnicodeString& key) {
  unsigned char bytes[8] = {};
  const int length = key.GetLengthInByte();
  std::memcpy(bytes, key.ConvertToChar(), length < 8 ? static_cast<size_t>(length) : 8);
  std::uint64_t prefix = 0;
  for (unsigned char b : bytes) prefix = prefix << 8 | b;
  return prefix;
}

template <class Key, class Value>
int VEKUtCompareEntries(const VEKUtSortedMapEntry<Key, Value>* first,
                        const VEKUtSortedMapEntry<Key, Value>* second) {
  return VEKUtCompareKeys(first->key, second->key);
}

#endif  // VEK_UT_SORTED_MAP_ENTRY_H
