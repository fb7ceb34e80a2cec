// The order of the rows: the pins, the sort of the flat list and of each group's variables in the
// tree. Like the other views, each keeps the versions of what it was built from.
#include <algorithm>

#include "QuorlanPanelList.h"
#include "VEKUtDebugVariable.h"

namespace QuorlanPanelInternal {

void VariableList::Pin(const std::set<std::string>& pins, std::uint64_t version) {
  if (pinnedListing_ == listing_ && pinnedPins_ == version) return;
  pinnedListing_ = listing_;
  pinnedPins_ = version;
  pinned_.assign(variables_.size(), 0);
  // A pin whose variable is not loaded stays in `pins`, for the run in which it is.
  for (int i = 0; i < Size(); ++i) pinned_[i] = pins.count(names_[i]) > 0 ? 1 : 0;
  ++pinnedVersion_;
}

// Values change anywhere in the application, so an order by them looks at the shown ones in each
// frame; IsDefault is a comparison of two values.
void VariableList::ReadChanged(const SortSpec& sorting) {
  if (sorting.key != SortKey::kChanged) return;
  bool differs = false;
  for (int i : shown_) {
    char changed = variables_[i]->IsDefault() ? 0 : 1;
    differs = differs || changed != changed_[i];
    changed_[i] = changed;
  }
  if (differs) ++changedVersion_;
}

// Ties go by name, which is the listing's order, so that every order is a total one and rows
// never swap places between two sorts.
bool VariableList::Before(const SortSpec& sorting, int a, int b) const {
  int keyA = a;  // by name: the listing's order
  int keyB = b;
  if (sorting.key == SortKey::kChanged) {
    keyA = -changed_[a];  // changed first
    keyB = -changed_[b];
  } else if (sorting.key == SortKey::kType) {
    keyA = types_[a];
    keyB = types_[b];
  }
  if (keyA != keyB) return sorting.descending ? keyA > keyB : keyA < keyB;
  return a < b;
}

void VariableList::Order(const SortSpec& sorting) {
  ReadChanged(sorting);
  bool changedCounts = sorting.key == SortKey::kChanged;
  if (orderedShown_ == shownVersion_ && orderedPinned_ == pinnedVersion_ &&
      orderedSpec_ == sorting && (!changedCounts || orderedChanged_ == changedVersion_)) {
    return;
  }
  ordered_ = shown_;
  auto rest = std::stable_partition(ordered_.begin(), ordered_.end(),
                                    [this](int i) { return pinned_[i] != 0; });
  auto before = [this, &sorting](int a, int b) { return Before(sorting, a, b); };
  std::sort(ordered_.begin(), rest, before);
  std::sort(rest, ordered_.end(), before);
  orderedShown_ = shownVersion_;
  orderedPinned_ = pinnedVersion_;
  orderedChanged_ = changedVersion_;
  orderedSpec_ = sorting;
}

// The pinned group: a header and, when it is open, the pinned variables that are shown. Their
// rows also stay in their own groups, so that the tree still holds every shown name.
void VariableList::AddPinnedLines(bool open) {
  size_t header = lines_.size();
  for (int i : shown_) {
    if (pinned_[i] == 0) continue;
    if (lines_.size() == header) lines_.push_back({0, -1, -1, true});
    if (open) lines_.push_back({1, i, -1, true});
  }
}

// Groups keep the order of their paths; the variables of each group, the lines of one depth
// next to each other, are sorted among themselves.
void VariableList::SortRuns(const SortSpec& sorting) {
  if (sorting == SortSpec()) return;
  auto before = [this, &sorting](const Line& a, const Line& b) {
    return Before(sorting, a.variable, b.variable);
  };
  size_t start = 0;
  while (start < lines_.size()) {
    size_t end = start;
    while (end < lines_.size() && lines_[end].variable >= 0 &&
           lines_[end].depth == lines_[start].depth && lines_[end].pinned == lines_[start].pinned) {
      ++end;
    }
    if (end > start + 1) std::sort(lines_.begin() + start, lines_.begin() + end, before);
    start = end > start ? end : start + 1;
  }
}

}  // namespace QuorlanPanelInternal
