#include "QuorlanSubscription.h"

#include <string_view>
#include <utility>

#include "VEKUtSubscriptionTable.h"

using Kind = QuorlanSubscriptionEntry::Kind;

QuorlanSubscription QuorlanSubscription::ToVariable(const NOXUnicodeString& name,
                                                    Callback callback) {
  return QuorlanSubscription(AddSubscription(Kind::kName, name.View(), std::move(callback)));
}

// An empty group would match every name that starts with a '.'; ToAll is the one for all.
QuorlanSubscription QuorlanSubscription::ToPrefix(const NOXUnicodeString& prefix,
                                                  Callback callback) {
  if (prefix.IsEmpty()) return QuorlanSubscription();
  return QuorlanSubscription(AddSubscription(Kind::kPrefix, prefix.View(), std::move(callback)));
}

QuorlanSubscription QuorlanSubscription::ToAll(Callback callback) {
  return QuorlanSubscription(AddSubscription(Kind::kAll, std::string_view(), std::move(callback)));
}

QuorlanSubscription::QuorlanSubscription(QuorlanSubscription&& other) noexcept
    : entry_(std::exchange(other.entry_, nullptr)) {}

QuorlanSubscription& QuorlanSubscription::operator=(QuorlanSubscription&& other) noexcept {
  if (this != &other) {
    End();
    entry_ = std::exchange(other.entry_, nullptr);
  }
  return *this;
}

QuorlanSubscription::~QuorlanSubscription() { End(); }

void QuorlanSubscription::End() {
  // Cleared first: a callback's destructor, run by the end, may reach this object again.
  if (QuorlanSubscriptionEntry* entry = std::exchange(entry_, nullptr)) EndSubscription(entry);
}
