// The rows of the panel: this frame's registry listing, the variables that pass the filter, the
// ones shown and the lines of the tree. Each is a cache that keeps what it was built from and is
// built again when that differs, whoever changed it. Internal to the panel.
#ifndef QUORLAN_PANEL_LIST_H
#define QUORLAN_PANEL_LIST_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "NOXListPtrVEKUtDebugVariable.h"

class VEKUtDebugVariable;
struct ImGuiTextFilter;

namespace QuorlanPanelInternal {

// A group of the tree: the variables whose names start with `path` and a dot. Its shown
// variables are Shown()[first] to Shown()[last - 1].
struct Group {
  std::string path;
  int labelStart = 0;  // where the group's own part starts in `path`
  int depth = 0;
  int first = 0;
  int last = 0;
};

// One line of the tree: a group header (variable < 0) or a variable (group < 0). The lines of
// the pinned group, above the others, are `pinned`: its header has neither a group nor a variable.
struct Line {
  int depth = 0;
  int variable = -1;
  int group = -1;
  bool pinned = false;
};

// The order of the rows, as the table's header sets it. By name ascending is the listing's own.
enum class SortKey { kName, kChanged, kType };
struct SortSpec {
  SortKey key = SortKey::kName;
  bool descending = false;
  bool operator==(const SortSpec& other) const {
    return key == other.key && descending == other.descending;
  }
};

class VariableList {
 public:
  // Lists the registry for this frame. The names are read again when the listing differs from
  // the last frame's, or on `force`. Every pointer handed out afterwards comes from this listing.
  void Refresh(bool force);
  // The variables that pass the filter, in name order. Returns whether they were computed again,
  // which happens only when the listing or the filter text differ from the last computation.
  bool Match(const ImGuiTextFilter& filter);
  // The matched variables, or the changed ones among them when `changedOnly`.
  void Select(bool changedOnly);
  // The pinned variables among those named in `pins`; `version` changes whenever `pins` does.
  void Pin(const std::set<std::string>& pins, std::uint64_t version);
  // The shown variables in the order of `sorting`, the pinned ones first.
  void Order(const SortSpec& sorting);
  // The lines of the tree of the shown variables, each group's variables in the order of `sorting`,
  // below a group of the pinned ones when there are any; groups not in `open` show no lines below
  // them, and the pinned group shows its lines when `open` holds the empty path.
  void UpdateTree(const std::set<std::string>& open, const SortSpec& sorting);
  // Every group path of the shown variables.
  std::set<std::string> GroupPaths() const;

  int Size() const { return static_cast<int>(variables_.size()); }
  VEKUtDebugVariable* Variable(int index) const { return variables_[index]; }
  const std::string& Name(int index) const { return names_[index]; }
  const std::vector<int>& Shown() const { return shown_; }
  const std::vector<int>& Ordered() const { return ordered_; }
  bool Pinned(int index) const { return pinned_[index] != 0; }
  // The type's rank in the order by type, and its name: bool, int, double, text, other.
  int TypeRank(int index) const { return types_[index]; }
  const std::vector<Group>& Groups() const { return groups_; }
  const std::vector<Line>& Lines() const { return lines_; }

 private:
  void BuildTree(const std::set<std::string>& open);
  void AddPinnedLines(bool open);
  void SortRuns(const SortSpec& sorting);
  // Whether `a` goes before `b` in the order of `sorting`.
  bool Before(const SortSpec& sorting, int a, int b) const;
  // Reads which shown variables are changed when `sorting` sorts by it, and counts a difference.
  void ReadChanged(const SortSpec& sorting);

  // The listing and the texts read from it. A version counts the listings read and each result
  // computed, so that a cache compares one number for an input that this class computed itself.
  NOXListPtrVEKUtDebugVariable listings_[2];
  int current_ = 0;
  std::uint64_t listing_ = 1;
  std::vector<VEKUtDebugVariable*> variables_;
  std::vector<std::string> names_;
  std::vector<std::string> searchTexts_;
  std::vector<char> types_;

  std::vector<char> pinned_;
  std::uint64_t pinnedVersion_ = 0;  // the pins' version and the listing they were looked up in
  std::uint64_t pinnedListing_ = 0;
  std::uint64_t pinnedPins_ = 0;

  // Which variables were changed when last read, kept for the order by it alone.
  std::vector<char> changed_;
  std::uint64_t changedVersion_ = 0;

  std::vector<int> matched_;
  std::uint64_t matchedVersion_ = 0;
  std::uint64_t matchedListing_ = 0;
  std::string matchedFilter_;

  std::vector<int> shown_;
  std::vector<int> selected_;
  std::uint64_t shownVersion_ = 0;
  std::uint64_t shownMatched_ = 0;
  bool shownChangedOnly_ = false;

  std::vector<int> ordered_;
  std::uint64_t orderedShown_ = 0;
  std::uint64_t orderedPinned_ = 0;
  std::uint64_t orderedChanged_ = 0;
  SortSpec orderedSpec_;

  std::vector<Group> groups_;
  std::vector<Line> lines_;
  std::uint64_t treeShown_ = 0;
  std::uint64_t treePinned_ = 0;
  std::uint64_t treeChanged_ = 0;
  SortSpec treeSpec_;
  std::set<std::string> treeOpen_;
};

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_LIST_H
