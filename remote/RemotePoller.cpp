/*
 * Each Poll applies the waiting changes, renews the entries of the variables that changed, and
 * publishes a fresh snapshot for readers on other threads. The subscription's callback collects
 * names in changed_, and Rebuild consumes them, either by building everything again or by
 * replacing single entries in a copy of the table. A table is not modified once it is published,
 * so a reader can keep an old snapshot while the next one is made. Events go out last, built from
 * the snapshot just published.
 */
#include "RemotePoller.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <utility>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "QuorlanHint.h"
#include "QuorlanStatusLine.h"
#include "QuorlanStorageStatus.h"
#include "VEKUtDebugVariable.h"

namespace QuorlanRemoteInternal {
namespace {

constexpr std::chrono::seconds kSecond(1);

}  // namespace

Poller::Poller(bool readOnly, ChangeQueue& queue, SnapshotHolder& snapshots, LiveClients& live)
    : queue_(queue), snapshots_(snapshots), live_(live), readOnly_(readOnly) {
  // The callback holds this, so the Poller must stay at its address as long as the subscription
  // lives.
  subscription_ = QuorlanSubscription::ToAll([this](VEKUtDebugVariable& variable) {
    changed_.push_back(variable.GetName().ToStdString());
  });
  TakeStatus(true);
  // Recorded together with the first table, so the first Poll builds everything again only if a
  // version has moved since.
  registryVersion_ = VEKUtDebugVariable::GetRegistryVersion();
  hintsVersion_ = QuorlanHintsVersion();
  table_ = BuildWhole();
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->readOnly = readOnly_;
  snapshot->statusLine = statusLine_;
  snapshot->statusPath = statusPath_;
  snapshot->table = table_;
  snapshots_.Publish(std::move(snapshot));
  frameSentAt_ = std::chrono::steady_clock::now();
}

void Poller::Poll() {
  ++frame_;
  // Changes are applied first, so that names the callback records meanwhile are still in time for
  // this Poll's Rebuild.
  ApplyChanges();
  // Must be read before Rebuild, which leaves changed_ empty.
  const bool anyChange = !changed_.empty();
  bool whole = false;
  std::shared_ptr<const EntryTable> table = Rebuild(whole);
  const bool statusChanged = TakeStatus(anyChange || whole);
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->frame = frame_;
  snapshot->readOnly = readOnly_;
  snapshot->statusLine = statusLine_;
  snapshot->statusPath = statusPath_;
  snapshot->table = std::move(table);
  // Published before any event goes out: NextEvents takes a client's list from snapshots_, which
  // must already hold this table.
  snapshots_.Publish(snapshot);
  if (live_.HasClients()) {
    SendEvents(whole, *snapshot);
    if (statusChanged) live_.Send(Event("status", snapshot->StatusJson()));
  }
}

void Poller::ApplyChanges() {
  for (const std::shared_ptr<PendingChange>& pending : queue_.Take()) {
    Response answer;
    // The library never throws here, but a text that the JSON library refuses might: no
    // exception may leave Poll, and every request taken must be answered.
    try {
      answer = pending->change.kind == Change::Kind::kSet ? edits_.Set(pending->change.body)
                                                          : edits_.Reset(pending->change.body);
    } catch (const std::exception& error) {
      answer = ErrorResponse(500, std::string("The change failed: ") + error.what());
    }
    queue_.Answer(pending, std::move(answer));
  }
}

std::shared_ptr<const EntryTable> Poller::BuildWhole() {
  auto table = std::make_shared<EntryTable>();
  auto index = std::make_shared<EntryIndex>();
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  table->entries.reserve(static_cast<std::size_t>(all.Size()));
  for (int i = 1; i <= all.Size(); ++i) {
    VEKUtDebugVariable* variable = all[i];
    // The place is read before the push, so the variable at all[1] gets place 0.
    index->places.emplace(variable->GetName().ToStdString(), table->entries.size());
    table->entries.push_back(std::make_shared<const std::string>(Serialise(EntryJson(*variable))));
  }
  table->index = std::move(index);
  return table;
}

std::shared_ptr<const EntryTable> Poller::Rebuild(bool& whole) {
  changedEntries_.clear();
  const std::uint64_t registry = VEKUtDebugVariable::GetRegistryVersion();
  const std::uint64_t hints = QuorlanHintsVersion();
  whole = registry != registryVersion_ || hints != hintsVersion_;
  if (whole) {
    // Only a moved registry makes the edits forget; new hints alone rebuild the table and leave
    // them.
    if (registry != registryVersion_) edits_.Forget();
    registryVersion_ = registry;
    hintsVersion_ = hints;
    // BuildWhole reads every variable anew, so the collected names have nothing to add.
    changed_.clear();
    table_ = BuildWhole();
    return table_;
  }
  if (changed_.empty()) return table_;
  // Sorting brings repeats together for unique: b, a, b becomes a, b, and each variable is
  // serialised and sent once.
  std::sort(changed_.begin(), changed_.end());
  changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
  // Copies the pointers to the entries, not their text; a reader may still be using the old table.
  auto table = std::make_shared<EntryTable>(*table_);
  for (const std::string& name : changed_) {
    auto found = table->index->places.find(name);
    VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(NOXUnicodeString(name));
    // A name without a place in the index or without a registered variable is dropped and never
    // reaches changedEntries_.
    if (found == table->index->places.end() || variable == nullptr) continue;
    table->entries[found->second] =
        std::make_shared<const std::string>(Serialise(EntryJson(*variable)));
    changedEntries_.push_back(name);
  }
  changed_.clear();
  table_ = std::move(table);
  return table_;
}

bool Poller::TakeStatus(bool changed) {
  const auto now = std::chrono::steady_clock::now();
  // With no change, a call 0.4 s after the last look returns here, while one a full second after
  // it asks again.
  if (!changed && now - statusAt_ < kSecond) return false;
  statusAt_ = now;
  const QuorlanStorageStatus status = QuorlanGetStorageStatus();
  std::string line = QuorlanStatusLine(status, static_cast<std::int64_t>(std::time(nullptr)));
  std::string path = QuorlanStatusPath(status);
  if (line == statusLine_ && path == statusPath_) return false;
  statusLine_ = std::move(line);
  statusPath_ = std::move(path);
  return true;
}

void Poller::SendEvents(bool whole, const Snapshot& snapshot) {
  if (whole) {
    live_.SendList();
  } else if (!changedEntries_.empty()) {
    std::string data = "{\"frame\":" + std::to_string(frame_) + ",\"variables\":[";
    for (std::size_t i = 0; i < changedEntries_.size(); ++i) {
      if (i > 0) data += ',';
      // Rebuild lists a name only after finding it in this table's index, so the lookup has an
      // entry to give.
      data += *snapshot.Entry(changedEntries_[i]);
    }
    live_.Send(Event("changes", data + "]}"));
  }
  const auto now = std::chrono::steady_clock::now();
  // frameSentAt_ moves only while clients are connected, so after a second or more without any,
  // the first Poll with a client sends a frame at once.
  if (now - frameSentAt_ >= kSecond) {
    frameSentAt_ = now;
    live_.Send(Event("frame", "{\"frame\":" + std::to_string(frame_) + "}"));
  }
}

}  // namespace QuorlanRemoteInternal
