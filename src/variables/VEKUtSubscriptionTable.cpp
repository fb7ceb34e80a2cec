#include "VEKUtSubscriptionTable.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <utility>

#include "VEKUtChangeNotice.h"
#include "VEKUtDebugVariable.h"

long gVEKUtSubscriptionCount = 0;

namespace {

using Kind = QuorlanSubscriptionEntry::Kind;

std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>()(key); }

// The untold variables, innermost first.
const VEKUtUntoldChange* gUntold = nullptr;

// The list that a new entry joins, made when it is the first under its key.
VEKUtSubscriptionList& ListOf(VEKUtSubscriptionTable& table, QuorlanSubscriptionEntry& entry) {
  if (entry.kind == Kind::kAll) return table.all;
  VEKUtSubscriptionsByKey& map = entry.kind == Kind::kName ? table.byName : table.byPrefix;
  return map[entry.hash];
}

// Calls the entries of `list` under `key` (any, for null) made before the change began
// (`before`): one made by a callback sees later changes only. The list may grow meanwhile,
// never shrink: entries leave it only when no dispatch runs.
void Call(const VEKUtSubscriptionList& list, const std::string_view* key, unsigned long long before,
          VEKUtDebugVariable& variable) {
  for (size_t i = 0; i < list.size(); ++i) {
    QuorlanSubscriptionEntry* entry = list[i];
    if (entry->ended || entry->serial >= before) continue;
    if (key != nullptr && entry->key != *key) continue;  // a hash shared by another key
    try {
      entry->callback(variable);
    } catch (...) {
      // Nothing leaves the library, and the other callbacks still run.
    }
  }
}

void CallUnder(const VEKUtSubscriptionsByKey& map, std::string_view key, unsigned long long before,
               VEKUtDebugVariable& variable) {
  const auto found = map.find(HashOf(key));
  if (found != map.end()) Call(found->second, &key, before, variable);
}

// A prefix ends with its '.', so the prefixes of a name are the parts up to each of its dots.
void CallPrefixes(const VEKUtSubscriptionsByKey& map, std::string_view name,
                  unsigned long long before, VEKUtDebugVariable& variable) {
  for (size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
    CallUnder(map, name.substr(0, dot + 1), before, variable);
  }
}

// Takes the ended entries out of `list`, erasing a list left empty. Runs no code of the
// callbacks' and inserts nothing, so the iterators hold.
void Compact(VEKUtSubscriptionList& list) {
  size_t kept = 0;
  for (QuorlanSubscriptionEntry* entry : list) {
    if (!entry->ended) list[kept++] = entry;
  }
  list.resize(kept);
}

void Compact(VEKUtSubscriptionsByKey& map) {
  for (auto it = map.begin(); it != map.end();) {
    Compact(it->second);
    it = it->second.empty() ? map.erase(it) : std::next(it);
  }
}

// Frees the entries ended while changes were dispatched, once they are out of every list. A
// callback's destructor may end or make subscriptions meanwhile: one it ends waits for the next
// round.
void Sweep(VEKUtSubscriptionTable& table) {
  ++table.dispatching;
  while (table.ended != nullptr) {
    Compact(table.byName);
    Compact(table.byPrefix);
    Compact(table.all);
    QuorlanSubscriptionEntry* ended = std::exchange(table.ended, nullptr);
    while (ended != nullptr) delete std::exchange(ended, ended->nextEnded);
  }
  --table.dispatching;
}

// Takes the entry out of its list, erasing a list left empty; allocates nothing.
void Unlink(VEKUtSubscriptionTable& table, QuorlanSubscriptionEntry& entry) {
  if (entry.kind == Kind::kAll) {
    table.all.erase(std::find(table.all.begin(), table.all.end(), &entry));
    return;
  }
  VEKUtSubscriptionsByKey& map = entry.kind == Kind::kName ? table.byName : table.byPrefix;
  const auto found = map.find(entry.hash);
  VEKUtSubscriptionList& list = found->second;
  list.erase(std::find(list.begin(), list.end(), &entry));
  if (list.empty()) map.erase(found);
}

}  // namespace

VEKUtUntoldChange::VEKUtUntoldChange(const VEKUtDebugVariable& variable)
    : variable_(&variable), outer_(gUntold) {
  gUntold = this;
}

VEKUtUntoldChange::~VEKUtUntoldChange() { gUntold = outer_; }

bool VEKUtUntoldChange::Covers(const VEKUtDebugVariable& variable) {
  for (const VEKUtUntoldChange* untold = gUntold; untold != nullptr; untold = untold->outer_) {
    if (untold->variable_ == &variable) return true;
  }
  return false;
}

VEKUtSubscriptionTable::~VEKUtSubscriptionTable() {
  for (auto* map : {&byName, &byPrefix}) {
    for (auto& [key, list] : *map) {
      for (QuorlanSubscriptionEntry* entry : list) delete entry;
    }
  }
  for (QuorlanSubscriptionEntry* entry : all) delete entry;
  gVEKUtSubscriptionCount = 0;
}

QuorlanSubscriptionEntry* AddSubscription(Kind kind, std::string_view key,
                                          QuorlanSubscription::Callback&& callback) {
  if (!callback) return nullptr;
  try {
    auto entry = std::make_unique<QuorlanSubscriptionEntry>();
    entry->kind = kind;
    entry->key.assign(key);
    // "Solver" and "Solver." name the same group; the '.' keeps "SolverX" and "Solver" out.
    if (kind == Kind::kPrefix && entry->key.back() != '.') entry->key += '.';
    entry->hash = HashOf(entry->key);
    // An entry that a failed insert leaves out of its list may leave an empty list in the map:
    // lookups find nothing in it, and the next sweep or unlink there removes it.
    VEKUtSubscriptionTable& table = GetSubscriptionTable();
    ListOf(table, *entry).push_back(entry.get());
    entry->callback = std::move(callback);
    entry->serial = table.made++;
    ++gVEKUtSubscriptionCount;
    return entry.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void EndSubscription(QuorlanSubscriptionEntry* entry) {
  // The table was built with the entry, so asking for it cannot throw.
  VEKUtSubscriptionTable& table = GetSubscriptionTable();
  entry->ended = true;
  --gVEKUtSubscriptionCount;
  if (table.dispatching > 0) {
    // A running dispatch may hold the entry, or be inside its callback.
    entry->nextEnded = table.ended;
    table.ended = entry;
    return;
  }
  Unlink(table, *entry);
  delete entry;
}

void VEKUtDispatchChange(VEKUtDebugVariable& variable) {
  // A change to a variable whose callbacks are running further up the stack is applied and
  // saved, but calls nothing again: every chain of callbacks ends.
  if (VEKUtUntoldChange::Covers(variable)) return;
  VEKUtSubscriptionTable& table = GetSubscriptionTable();
  const VEKUtUntoldChange running(variable);
  ++table.dispatching;
  const unsigned long long before = table.made;
  const std::string_view name = variable.GetName().View();
  if (!table.byName.empty()) CallUnder(table.byName, name, before, variable);
  if (!table.byPrefix.empty()) CallPrefixes(table.byPrefix, name, before, variable);
  Call(table.all, nullptr, before, variable);
  --table.dispatching;
  if (table.dispatching == 0 && table.ended != nullptr) Sweep(table);
}
