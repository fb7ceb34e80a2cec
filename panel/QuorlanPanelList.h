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

// One line of the tree: a group header (variable < 0) or a variable (group < 0).
struct Line {
  int depth = 0;
  int variable = -1;
  int group = -1;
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
  // The lines of the tree of the shown variables; groups not in `open` show no lines below them.
  void UpdateTree(const std::set<std::string>& open);
  // Every group path of the shown variables.
  std::set<std::string> GroupPaths() const;

  int Size() const { return static_cast<int>(variables_.size()); }
  VEKUtDebugVariable* Variable(int index) const { return variables_[index]; }
  const std::string& Name(int index) const { return names_[index]; }
  const std::vector<int>& Shown() const { return shown_; }
  const std::vector<Group>& Groups() const { return groups_; }
  const std::vector<Line>& Lines() const { return lines_; }

 private:
  void BuildTree(const std::set<std::string>& open);

  // The listing and the texts read from it. A version counts the listings read and each result
  // computed, so that a cache compares one number for an input that this class computed itself.
  NOXListPtrVEKUtDebugVariable listings_[2];
  int current_ = 0;
  std::uint64_t listing_ = 1;
  std::vector<VEKUtDebugVariable*> variables_;
  std::vector<std::string> names_;
  std::vector<std::string> searchTexts_;

  std::vector<int> matched_;
  std::uint64_t matchedVersion_ = 0;
  std::uint64_t matchedListing_ = 0;
  std::string matchedFilter_;

  std::vector<int> shown_;
  std::vector<int> selected_;
  std::uint64_t shownVersion_ = 0;
  std::uint64_t shownMatched_ = 0;
  bool shownChangedOnly_ = false;

  std::vector<Group> groups_;
  std::vector<Line> lines_;
  std::uint64_t treeShown_ = 0;
  std::set<std::string> treeOpen_;
};

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_LIST_H
