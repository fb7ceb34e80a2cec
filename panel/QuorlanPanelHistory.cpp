#include "QuorlanPanelHistory.h"

#include <ctime>
#include <utility>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "QuorlanSaveBatch.h"
#include "VEKUtDebugVariable.h"

namespace QuorlanPanelInternal {

namespace {

std::string LocalTime() {
  std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);  // the one thread that draws
  char text[16] = "";
  if (local != nullptr) std::strftime(text, sizeof text, "%H:%M:%S", local);
  return text;
}

std::string TextOf(const VEKUtDebugVariable& variable) {
  return variable.GetValueString().ToStdString();
}

}  // namespace

void History::Add(const std::string& name, const std::string& before, const std::string& after) {
  if (IsOpen() || before == after) return;
  Entry entry;
  entry.time = LocalTime();
  entry.changes.push_back({name, before, after, std::string()});
  Push(std::move(entry));
}

void History::Open(const char* label) {
  if (depth_++ > 0) return;
  open_ = Entry();
  open_.label = label != nullptr ? label : "";
  open_.time = LocalTime();
  openValues_.clear();
  openNames_.clear();
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  for (int i = 1; i <= all.Size(); ++i) {
    openValues_[all[i]->GetName().ConvertToChar()] = TextOf(*all[i]);
  }
}

void History::Changed(VEKUtDebugVariable& variable) {
  if (!IsOpen()) return;
  std::string name = variable.GetName().ConvertToChar();
  if (openNames_.insert(name).second) open_.changes.push_back({name, {}, {}, {}});
}

// A variable that was not there at the Open, or that left before the Close, has no two values
// to go between: it stays out of the entry.
void History::Close() {
  if (depth_ == 0 || --depth_ > 0) return;
  Entry entry = std::move(open_);
  std::vector<Change> kept;
  for (Change& change : entry.changes) {
    auto before = openValues_.find(change.name);
    VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(change.name.c_str());
    if (before == openValues_.end() || variable == nullptr) continue;
    change.before = before->second;
    change.after = TextOf(*variable);
    if (change.before != change.after) kept.push_back(std::move(change));
  }
  openValues_.clear();
  openNames_.clear();
  entry.changes = std::move(kept);
  if (!entry.changes.empty()) Push(std::move(entry));
}

// A new step drops the undone ones: they no longer follow from what is current.
void History::Push(Entry entry) {
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(done_), entries_.end());
  entries_.push_back(std::move(entry));
  if (entries_.size() > capacity_) entries_.pop_front();
  done_ = entries_.size();
}

void History::Undo(bool save) {
  if (!CanUndo() || IsOpen()) return;
  --done_;
  Apply(entries_[done_], true, save);
}

void History::Redo(bool save) {
  if (!CanRedo() || IsOpen()) return;
  Apply(entries_[done_], false, save);
  ++done_;
}

// Undone last change first, so that a variable changed twice in one step ends at its first value.
void History::Apply(Entry& entry, bool undo, bool save) {
  QuorlanSaveBatch batch;  // one write for the step, when it closes
  size_t count = entry.changes.size();
  for (size_t i = 0; i < count; ++i) {
    Change& change = entry.changes[undo ? count - 1 - i : i];
    const std::string& expected = undo ? change.after : change.before;
    const std::string& target = undo ? change.before : change.after;
    VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(change.name.c_str());
    if (variable == nullptr) {
      change.note = "skipped, not loaded";
    } else if (TextOf(*variable) != expected) {
      change.note = "skipped, changed since";
    } else if (!variable->TrySetValueString(
                   NOXUnicodeString(target.data(), static_cast<int>(target.size())), save)) {
      change.note = "skipped, value refused";
    } else {
      change.note.clear();
    }
  }
}

}  // namespace QuorlanPanelInternal
