// QuorlanSubscription: code told of the changes of one variable, of a group of them, or of all.
//
//   QuorlanSubscription steps = QuorlanSubscription::ToVariable(
//       "Solver.Steps", [](VEKUtDebugVariable& variable) { Rebuild(); });
//   QuorlanSubscription solver = QuorlanSubscription::ToPrefix("Solver", OnSolverChange);
//   // ... every real change of Solver.Steps calls Rebuild(); destroying `steps` ends it
//
// A callback runs for every real change of a value, whatever made it: an assignment, a typed or
// by-name setter, SetValueString, ResetValue, the reset of SetTesting (and so the panel and
// anything built on them), or a derived class's ReportChange. A set that changes nothing, or a
// text that the type refuses, calls nothing. It runs on the thread that made the change, after
// the value changed and after its save (inside a QuorlanSaveBatch, the write comes later, when
// the batch closes), and receives the variable. The callbacks of one change run by name first,
// then by prefix from the shortest, then those for all; each group in the order of subscribing.
//
// A subscription by name holds the name, not the variable: it outlives the variable, and reaches
// a variable declared later under that name, as when its module is unloaded and loaded again.
// A prefix is a group name: "Solver" and "Solver." are the same, and both match "Solver.Steps"
// and "Solver.Mesh.Size", not "SolverX" and not "Solver" itself.
//
// Re-entrancy: a callback may set other variables, whose callbacks then run inside it, and its
// own variable. A change to a variable whose callbacks are already running further up the stack
// is applied and saved but calls nothing again, so every chain ends: a callback that clamps its
// own variable works, and A -> B -> A ends at the second A. A callback may end subscriptions,
// its own included, even by destroying the object; an ended one is not called again, also
// within the change that is running. A subscription made inside a callback sees later changes
// only. A callback should not throw: what it throws is caught and dropped, and the other
// callbacks still run. REQUIRES: a callback does not destroy the variable that it receives, and
// every subscription ends before the library is unloaded.
//
// Costs: a change with no subscription anywhere costs one test more than without this class;
// subscriptions to other variables cost a lookup by name and one per '.' in the changed name.
//
// Threads: one thread at a time, like the whole library; a callback runs on that thread.
#ifndef QUORLAN_SUBSCRIPTION_H
#define QUORLAN_SUBSCRIPTION_H

#include <functional>

#include "NOXUnicodeString.h"
#include "QuorlanExport.h"

class VEKUtDebugVariable;
class QuorlanSubscriptionEntry;  // defined inside the library

class QUORLAN_EXPORT QuorlanSubscription {
 public:
  using Callback = std::function<void(VEKUtDebugVariable& variable)>;

  // Subscribes to nothing: inactive.
  QuorlanSubscription() = default;

  // The changes of the variable registered as `name`, now or later. When memory runs out, or
  // `callback` is empty, the subscription returned is inactive and nothing is called. Never
  // throws.
  static QuorlanSubscription ToVariable(const NOXUnicodeString& name, Callback callback);
  // The changes of every variable whose name starts with `prefix` and a '.', the '.' added when
  // `prefix` does not end with one. An empty prefix gives an inactive subscription (ToAll is the
  // one for every name); otherwise fails as ToVariable does.
  static QuorlanSubscription ToPrefix(const NOXUnicodeString& prefix, Callback callback);
  // The changes of every variable. Fails as ToVariable does.
  static QuorlanSubscription ToAll(Callback callback);

  // Moving hands the subscription over; the object moved from is left inactive. Assigning ends
  // the subscription that this object held.
  QuorlanSubscription(QuorlanSubscription&& other) noexcept;
  QuorlanSubscription& operator=(QuorlanSubscription&& other) noexcept;
  QuorlanSubscription(const QuorlanSubscription&) = delete;
  QuorlanSubscription& operator=(const QuorlanSubscription&) = delete;

  // Ends the subscription, as End does.
  ~QuorlanSubscription();

  // Ends the subscription: its callback is not called again, not even for the change running
  // now. Safe from inside any callback, this subscription's own included. Does nothing when
  // inactive.
  void End();
  // False when the subscription was made empty, memory ran out while subscribing, it was moved
  // from, or after End.
  bool IsActive() const { return entry_ != nullptr; }

 private:
  explicit QuorlanSubscription(QuorlanSubscriptionEntry* entry) : entry_(entry) {}

  QuorlanSubscriptionEntry* entry_ = nullptr;  // owned by the library's table
};

#endif  // QUORLAN_SUBSCRIPTION_H
