#include "QuorlanPanelList.h"

#include <cstring>

#include "VEKUtDebugVariable.h"
#include "imgui.h"

namespace QuorlanPanelInternal {

namespace {

// The order by type: the kinds of values, simplest first, and a class of the application's own
// last. A variable keeps its type for its life, so the rank is read with the name.
int RankType(VEKUtDebugVariable& variable) {
  if (variable.ToDbgBool() != nullptr) return 0;
  if (variable.ToDbgInt() != nullptr) return 1;
  if (variable.ToDbgDouble() != nullptr) return 2;
  if (variable.ToDbgString() != nullptr) return 3;
  return 4;
}

}  // namespace

// Two listings, this frame's and the last one's: comparing them is a pass over two arrays of
// pointers, far cheaper than reading 10,000 names. The same pointers in the same order are the
// same variables, as long as they live, and GetAll lists only living ones. One case passes for
// the same: variables destroyed and others of other names made at the same addresses between two
// frames. So the panel compares a variable's name with the one read here before it draws or
// resets it, and forces a new reading on a difference.
void VariableList::Refresh(bool force) {
  NOXListPtrVEKUtDebugVariable& last = listings_[current_];
  current_ = 1 - current_;
  NOXListPtrVEKUtDebugVariable& now = listings_[current_];
  now.RemoveAll(NOXCollec::KeepMemory);
  VEKUtDebugVariable::GetAll(now);
  if (!force && !(now != last) && static_cast<int>(variables_.size()) == now.Size()) return;

  ++listing_;
  variables_.resize(now.Size());
  if (now.Size() > 0) now.FillArray(variables_.data(), now.Size());
  names_.resize(variables_.size());
  searchTexts_.resize(variables_.size());
  types_.resize(variables_.size());
  changed_.assign(variables_.size(), 0);
  ++changedVersion_;
  for (size_t i = 0; i < variables_.size(); ++i) {
    names_[i] = variables_[i]->GetName().ConvertToChar();
    types_[i] = static_cast<char>(RankType(*variables_[i]));
    // One text for both, so that "-word" excludes a variable whose name or tooltip has it. The
    // line break keeps a word from spanning the two.
    searchTexts_[i] = names_[i] + '\n' + variables_[i]->GetToolTip().ConvertToChar();
  }
}

bool VariableList::Match(const ImGuiTextFilter& filter) {
  if (matchedListing_ == listing_ && matchedFilter_ == filter.InputBuf) return false;
  matchedListing_ = listing_;
  matchedFilter_ = filter.InputBuf;
  matched_.clear();
  for (int i = 0; i < Size(); ++i) {
    const std::string& text = searchTexts_[i];
    if (filter.PassFilter(text.data(), text.data() + text.size())) matched_.push_back(i);
  }
  ++matchedVersion_;
  return true;
}

void VariableList::Select(bool changedOnly) {
  bool sameInputs = shownMatched_ == matchedVersion_ && shownChangedOnly_ == changedOnly;
  if (!changedOnly) {
    if (sameInputs) return;
    shown_ = matched_;
  } else {
    // Values change anywhere in the application, so the changed ones are looked at in each
    // frame; IsDefault is a comparison of two values.
    selected_.clear();
    for (int i : matched_) {
      if (!variables_[i]->IsDefault()) selected_.push_back(i);
    }
    if (sameInputs && selected_ == shown_) return;
    shown_.swap(selected_);
  }
  shownMatched_ = matchedVersion_;
  shownChangedOnly_ = changedOnly;
  ++shownVersion_;
}

void VariableList::UpdateTree(const std::set<std::string>& open, const SortSpec& sorting) {
  ReadChanged(sorting);
  bool changedCounts = sorting.key == SortKey::kChanged;
  if (treeShown_ == shownVersion_ && treePinned_ == pinnedVersion_ && treeSpec_ == sorting &&
      (!changedCounts || treeChanged_ == changedVersion_) && treeOpen_ == open) {
    return;
  }
  BuildTree(open);
  SortRuns(sorting);
  treeShown_ = shownVersion_;
  treePinned_ = pinnedVersion_;
  treeChanged_ = changedVersion_;
  treeSpec_ = sorting;
  treeOpen_ = open;
}

namespace {

// The length of the group path of `name`: up to its last dot, or 0 when it has none.
size_t GroupLength(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? 0 : dot;
}

}  // namespace

// The shown variables are in name order, so the members of a group are next to each other: any
// name between two names that start with "A.B." starts with it too.
void VariableList::BuildTree(const std::set<std::string>& open) {
  groups_.clear();
  lines_.clear();
  AddPinnedLines(open.count(std::string()) > 0);
  std::vector<int> stack;  // the groups that the current variable is in, outermost first
  for (size_t s = 0; s < shown_.size(); ++s) {
    const std::string& name = names_[shown_[s]];
    size_t length = GroupLength(name);
    // Leave the groups that this name is not in.
    while (!stack.empty()) {
      const std::string& path = groups_[stack.back()].path;
      if (path.size() <= length && name.compare(0, path.size(), path) == 0 &&
          (path.size() == length || name[path.size()] == '.')) {
        break;
      }
      groups_[stack.back()].last = static_cast<int>(s);
      stack.pop_back();
    }
    // Enter the ones it is in and that are not open yet, one per dotted part.
    size_t start = stack.empty() ? 0 : groups_[stack.back()].path.size() + 1;
    while (start <= length && length > 0) {
      size_t end = name.find('.', start);
      if (end == std::string::npos || end > length) end = length;
      bool visible = true;
      for (int g : stack) visible = visible && open.count(groups_[g].path) > 0;
      Group group;
      group.path = name.substr(0, end);
      group.labelStart = static_cast<int>(start);
      group.depth = static_cast<int>(stack.size());
      group.first = static_cast<int>(s);
      groups_.push_back(group);
      if (visible) lines_.push_back({group.depth, -1, static_cast<int>(groups_.size()) - 1});
      stack.push_back(static_cast<int>(groups_.size()) - 1);
      start = end + 1;
    }
    bool visible = true;
    for (int g : stack) visible = visible && open.count(groups_[g].path) > 0;
    if (visible) lines_.push_back({static_cast<int>(stack.size()), shown_[s], -1});
  }
  for (int g : stack) groups_[g].last = static_cast<int>(shown_.size());
}

std::set<std::string> VariableList::GroupPaths() const {
  std::set<std::string> paths;
  for (int i : shown_) {
    const std::string& name = names_[i];
    for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1)) {
      paths.insert(name.substr(0, dot));
    }
  }
  return paths;
}

}  // namespace QuorlanPanelInternal
