// The panel's history of its own changes, for undo and redo. Internal to the panel.
#ifndef QUORLAN_PANEL_HISTORY_H
#define QUORLAN_PANEL_HISTORY_H

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class VEKUtDebugVariable;

namespace QuorlanPanelInternal {

// One variable's change, by name and value texts: a variable may be unloaded, and another one
// loaded under its name, between the change and its undo.
struct Change {
  std::string name;
  std::string before;
  std::string after;
  std::string note;  // what the last undo or redo did not do, and why; empty when it was done
};

// One undo step: a single edit, or a compound one (a group's reset, a preset) with its label.
struct Entry {
  std::string label;  // empty for a single edit
  std::string time;   // the local time it was made, "HH:MM:SS"
  std::vector<Change> changes;
};

// Entries oldest first, at most `capacity`, the oldest dropped. An undo sets a variable back only
// where it still holds the value the entry left in it, and a redo only where it still holds the
// one from before: a value that code changed since, or a variable no longer loaded, is left
// alone and its change notes so. Each undo or redo is one write of the stored-value file.
class History {
 public:
  explicit History(size_t capacity = 100) : capacity_(capacity) {}

  // A single edit; nothing when the texts are equal. Inside a group the group sees the change.
  void Add(const std::string& name, const std::string& before, const std::string& after);
  // Between the outermost Open and its Close, every change that Changed is told of joins one
  // entry, from the value its variable had at the Open to the one it has at the Close. The Open
  // reads every variable's value text, once per compound step.
  void Open(const char* label);
  void Changed(VEKUtDebugVariable& variable);
  void Close();
  bool IsOpen() const { return depth_ > 0; }

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < entries_.size(); }
  void Undo(bool save);
  void Redo(bool save);

  const std::deque<Entry>& Entries() const { return entries_; }
  // How many entries, from the oldest, are done; the rest are undone and wait for a redo.
  size_t Done() const { return done_; }

 private:
  void Push(Entry entry);
  static void Apply(Entry& entry, bool undo, bool save);

  size_t capacity_;
  std::deque<Entry> entries_;
  size_t done_ = 0;
  int depth_ = 0;
  Entry open_;
  std::unordered_map<std::string, std::string> openValues_;  // by name, at the outermost Open
  std::unordered_set<std::string> openNames_;
};

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_HISTORY_H
