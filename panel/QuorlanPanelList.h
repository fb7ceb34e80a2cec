// The rows of the panel: this frame's registry listing, the variables that pass the filter and
// the lines of the tree. Internal to the panel.
#ifndef QUORLAN_PANEL_LIST_H
#define QUORLAN_PANEL_LIST_H

#include <set>
#include <string>
#include <vector>

#include "NOXListPtrVEKUtDebugVariable.h"

class VEKUtDebugVariable;
struct ImGuiTextFilter;

namespace quorlan_panel {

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
  // Lists the registry for this frame. Returns whether the listing differs from the last
  // frame's, or `force`; only then are the names read again. Every pointer handed out afterwards
  // comes from this listing.
  bool Refresh(bool force);
  // The variables that pass the filter, in name order.
  void Match(const ImGuiTextFilter& filter);
  // Narrows the matched variables to the changed ones when `changedOnly`. Returns whether the
  // shown variables differ from before.
  bool Select(bool changedOnly);
  // The lines of the tree of the shown variables; groups not in `open` show no lines below them.
  void BuildTree(const std::set<std::string>& open);
  // Every group path of the shown variables.
  std::set<std::string> GroupPaths() const;

  int Size() const { return static_cast<int>(variables_.size()); }
  VEKUtDebugVariable* Variable(int index) const { return variables_[index]; }
  const std::string& Name(int index) const { return names_[index]; }
  const std::vector<int>& Shown() const { return shown_; }
  const std::vector<Group>& Groups() const { return groups_; }
  const std::vector<Line>& Lines() const { return lines_; }

 private:
  NOXListPtrVEKUtDebugVariable listings_[2];
  int current_ = 0;
  std::vector<VEKUtDebugVariable*> variables_;
  std::vector<std::string> names_;
  std::vector<std::string> searchTexts_;
  std::vector<int> matched_;
  bool matchedChanged_ = false;
  std::vector<int> shown_;
  std::vector<int> selected_;
  std::vector<Group> groups_;
  std::vector<Line> lines_;
};

}  // namespace quorlan_panel

#endif  // QUORLAN_PANEL_LIST_H
