// The subscriptions, in a table of their own beside the registry, so that a variable carries
// nothing for them: by name and by prefix in maps keyed by the bytes of the name (a prefix with
// its '.'), which a change looks up as views without a copy, and a list for all. The table is a
// module-wide object, defined in its place in the module frame.
#ifndef VEK_UT_SUBSCRIPTION_TABLE_H
#define VEK_UT_SUBSCRIPTION_TABLE_H

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "QuorlanSubscription.h"

class QuorlanSubscriptionEntry {
 public:
  enum class Kind { kName, kPrefix, kAll };

  QuorlanSubscription::Callback callback;
  Kind kind = Kind::kAll;
  std::string key;                // the name, or the prefix with its '.'
  unsigned long long serial = 0;  // in the order made: a change calls those made before it
  bool ended = false;             // not called again; freed once no change is being dispatched
};

using VEKUtSubscriptionList = std::vector<QuorlanSubscriptionEntry*>;
using VEKUtSubscriptionsByKey = std::map<std::string, VEKUtSubscriptionList, std::less<>>;

struct VEKUtSubscriptionTable {
  VEKUtSubscriptionTable() = default;
  VEKUtSubscriptionTable(const VEKUtSubscriptionTable&) = delete;
  VEKUtSubscriptionTable& operator=(const VEKUtSubscriptionTable&) = delete;
  ~VEKUtSubscriptionTable();

  VEKUtSubscriptionsByKey byName;
  VEKUtSubscriptionsByKey byPrefix;
  VEKUtSubscriptionList all;
  unsigned long long made = 0;  // entries made so far
  int dispatching = 0;          // changes whose callbacks are running, nested
  bool sweep = false;           // an entry ended while they ran and waits to be freed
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
