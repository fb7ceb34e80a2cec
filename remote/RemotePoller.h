// The application's side of the web panel, all on its thread: applies the changes that wait,
// takes what changed of the variables, hints and storage status into a new snapshot, and hands
// the live clients their events.
#ifndef QUORLAN_REMOTE_POLLER_H
#define QUORLAN_REMOTE_POLLER_H

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QuorlanSubscription.h"
#include "RemoteEdits.h"
#include "RemoteLive.h"
#include "RemoteQueue.h"
#include "RemoteSnapshot.h"

namespace QuorlanRemoteInternal {

class Poller {
 public:
  // Subscribes to every change and takes the first snapshot. The application's thread.
  Poller(bool readOnly, ChangeQueue& queue, SnapshotHolder& snapshots, LiveClients& live);

  void Poll();

 private:
  void ApplyChanges();
  // A new table: whole when the variables or the hints changed, else with the changed entries.
  std::shared_ptr<const EntryTable> Rebuild(bool& whole);
  std::shared_ptr<const EntryTable> BuildWhole();
  // Asks for the storage status when a change may have moved it, or once a second for the age
  // that the line tells; true when the line or path changed.
  bool TakeStatus(bool changed);
  void SendEvents(bool whole, const Snapshot& snapshot);

  ChangeQueue& queue_;
  SnapshotHolder& snapshots_;
  LiveClients& live_;
  Edits edits_;
  QuorlanSubscription subscription_;
  std::vector<std::string> changed_;  // names changed since the last Poll, by the callback
  std::uint64_t registryVersion_ = 0;
  std::uint64_t hintsVersion_ = 0;
  std::uint64_t frame_ = 0;
  bool readOnly_;
  std::shared_ptr<const EntryTable> table_;
  std::vector<std::string> changedEntries_;  // of the last rebuild, for the live clients
  std::string statusLine_;
  std::string statusPath_;
  std::chrono::steady_clock::time_point statusAt_;
  std::chrono::steady_clock::time_point frameSentAt_;
};

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_POLLER_H
