// What reads are answered from: the variables' entries as JSON, taken by Poll on the
// application's thread and published whole, so that the server's threads read values, hints and
// the status line without touching the library. Each entry is serialised once, when its variable
// changes, so that a list of many variables costs a concatenation.
#ifndef QUORLAN_REMOTE_SNAPSHOT_H
#define QUORLAN_REMOTE_SNAPSHOT_H

#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

class VEKUtDebugVariable;

namespace QuorlanRemoteInternal {

// Where each name lies in the registry's order: built when variables come or go, and shared by
// the tables built from it.
struct EntryIndex {
  std::unordered_map<std::string, std::size_t> places;
};

// The entries in the registry's order. A change copies the pointers and replaces its own entries
// only, so that a frame that changes one variable of many costs little.
struct EntryTable {
  std::shared_ptr<const EntryIndex> index;
  std::vector<std::shared_ptr<const std::string>> entries;
};

struct Snapshot {
  std::uint64_t frame = 0;
  bool readOnly = false;
  std::string statusLine;
  std::string statusPath;
  std::shared_ptr<const EntryTable> table;

  // {"frame", "readOnly", "status", "variables"}, as GET /api/variables answers.
  std::string ListJson() const;
  // {"line", "path"}.
  std::string StatusJson() const;
  // The entry of `name`, serialised, or nullptr.
  const std::string* Entry(const std::string& name) const;
};

// The application's thread: the entry of `variable` (its hint looked up by name).
nlohmann::json EntryJson(VEKUtDebugVariable& variable);
// JSON's text of `value`, with any text that is no UTF-8 replaced rather than refused.
std::string Serialise(const nlohmann::json& value);

// The snapshot last published, under a lock: Poll publishes, any thread reads.
class SnapshotHolder {
 public:
  void Publish(std::shared_ptr<const Snapshot> snapshot);
  std::shared_ptr<const Snapshot> Get() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const Snapshot> snapshot_;
};

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_SNAPSHOT_H
