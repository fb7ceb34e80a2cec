// The subscriptions, in a table of their own beside the registry, so that a variable carries
// nothing for them: by name and by prefix in hash maps keyed by the hash of the name's bytes (a
// prefix with its '.'), which a change computes from a view without a copy, and a list for all.
// One lookup costs a hash and a bucket, whatever the number of subscriptions; names whose hashes
// collide share a list, and the entry's own key decides. The table is a
// module-wide object, defined in its place in the module frame.
#ifndef VEK_UT_SUBSCRIPTION_TABLE_H
#define VEK_UT_SUBSCRIPTION_TABLE_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "QuorlanSubscription.h"

class QuorlanSubscriptionEntry {
 public:
  enum class Kind { kName, kPrefix, kAll };

  QuorlanSubscription::Callback callback;
  Kind kind = Kind::kAll;
  std::string key;                // the name, or the prefix with its '.'
  std::size_t hash = 0;           // of `key`, its place in the maps
  unsigned long long serial = 0;  // in the order made: a change calls those made before it
  bool ended = false;             // not called again; freed once no change is being dispatched
  QuorlanSubscriptionEntry* nextEnded = nullptr;  // the next one waiting to be freed
};

using VEKUtSubscriptionList = std::vector<QuorlanSubscriptionEntry*>;
using VEKUtSubscriptionsByKey = std::unordered_map<std::size_t, VEKUtSubscriptionList>;

struct VEKUtSubscriptionTable {
  VEKUtSubscriptionTable() = default;
  VEKUtSubscriptionTable(const VEKUtSubscriptionTable&) = delete;
  VEKUtSubscriptionTable& operator=(const VEKUtSubscriptionTable&) = delete;
  ~VEKUtSubscriptionTable();

  VEKUtSubscriptionsByKey byName;
  VEKUtSubscriptionsByKey byPrefix;
  VEKUtSubscriptionList all;
  unsigned long long made = 0;                // entries made so far
  int dispatching = 0;                        // changes whose callbacks are running, nested
  QuorlanSubscriptionEntry* ended = nullptr;  // those ended while they ran, to be freed
};

// The module-wide table. For the module frame, which defines it, and VEKUtSubscriptionTable.cpp.
// Throws std::bad_alloc when it could not be built.
VEKUtSubscriptionTable& GetSubscriptionTable();

// A new entry of `kind` under `key` (a prefix gets its '.' when it lacks one), or null when
// `callback` is empty or memory ran out. Never throws.
QuorlanSubscriptionEntry* AddSubscription(QuorlanSubscriptionEntry::Kind kind, std::string_view key,
                                          QuorlanSubscription::Callback&& callback);

// Ends `entry`: freed now, or marked and freed when the outermost dispatch returns.
void EndSubscription(QuorlanSubscriptionEntry* entry);

#endif  // VEK_UT_SUBSCRIPTION_TABLE_H
