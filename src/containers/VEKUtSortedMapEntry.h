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
int CompareKeys(const Key& first, const Key& second) {
  if (first < second) return -1;
  if (second < first) return 1;
  return 0;
}

// Texts, the keys of both maps, in one pass over the bytes instead of two: a search compares
// at every level of the tree, and the second operator< repeated the first one's work.
inline int CompareKeys(const NOXUnicodeString& first, const NOXUnicodeString& second) {
  return first.Compare(second);
}

// The first sixteen bytes of a key as two big-endian numbers, zero-padded: when the prefixes of
// two keys differ, they order the keys as the keys' own comparison does, so a search decides
// most steps on numbers held in the tree's node, without reaching the key's text. Sixteen, not
// eight: names share their first word and more. Keys of other types have no prefix and are
// always compared whole.
struct VEKUtKeyPrefix {
  std::uint64_t high = 0;  // bytes 0 to 7
  std::uint64_t low = 0;   // bytes 8 to 15

  // -1, 0 or 1 as the prefixes order.
  int Compare(const VEKUtKeyPrefix& other) const {
    if (high != other.high) return high < other.high ? -1 : 1;
    if (low != other.low) return low < other.low ? -1 : 1;
    return 0;
  }
};

inline VEKUtKeyPrefix PrefixOf(const char* text, size_t length) {
  unsigned char bytes[16] = {};
  std::memcpy(bytes, text, length < 16 ? length : 16);
  VEKUtKeyPrefix prefix;
  for (int i = 0; i < 8; ++i) prefix.high = prefix.high << 8 | bytes[i];
  for (int i = 8; i < 16; ++i) prefix.low = prefix.low << 8 | bytes[i];
  return prefix;
}

// A key as the tree compares it: its bytes, when the key is a text, and its prefix. The bytes
// of a key in a map never move: the key does not change while its entry is in the map.
struct VEKUtKeyView {
  const char* text;  // null for keys that are not texts: they are compared whole
  size_t length;
  VEKUtKeyPrefix prefix;
};

template <class Key>
VEKUtKeyView ViewOf(const Key&) {
  return {nullptr, 0, VEKUtKeyPrefix()};
}

inline VEKUtKeyView ViewOf(const NOXUnicodeString& key) {
  const char* text = key.ConvertToChar();
  const size_t length = static_cast<size_t>(key.GetLengthInByte());
  return {text, length, PrefixOf(text, length)};
}

template <class Key, class Value>
int CompareEntries(const VEKUtSortedMapEntry<Key, Value>* first,
                   const VEKUtSortedMapEntry<Key, Value>* second) {
  return CompareKeys(first->key, second->key);
}

#endif  // VEK_UT_SORTED_MAP_ENTRY_H
