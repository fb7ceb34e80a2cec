#include "QuorlanPanel.h"

#include <cstdio>
#include <string>

#include "QuorlanPanelEditors.h"
#include "QuorlanPanelList.h"
#include "VEKUtDebugVariable.h"

namespace {

const ImVec4 kChangedColor(1.0f, 0.78f, 0.25f, 1.0f);

}  // namespace

QuorlanPanel::QuorlanPanel()
    : list_(std::make_unique<QuorlanPanelInternal::VariableList>()),
      editors_(std::make_unique<QuorlanPanelInternal::Editors>()) {}

QuorlanPanel::~QuorlanPanel() = default;

void QuorlanPanel::SetHint(const std::string& name, QuorlanPanelHint hint) {
  hints_[name] = std::move(hint);
}

void QuorlanPanel::ClearHint(const std::string& name) { hints_.erase(name); }

void QuorlanPanel::SetFilter(const char* text) {
  std::snprintf(filter_.InputBuf, sizeof filter_.InputBuf, "%s", text != nullptr ? text : "");
  filter_.Build();
}

void QuorlanPanel::SetAllGroupsOpen(bool open) { openAllGroups_ = open ? 1 : 0; }

const QuorlanPanelHint* QuorlanPanel::HintFor(const std::string& name) const {
  if (hints_.empty()) return nullptr;
  auto hint = hints_.find(name);
  return hint == hints_.end() ? nullptr : &hint->second;
}

// The key is made only while recording, so that an application's frame never pays for it.
void QuorlanPanel::Record(const char* key) {
  if (items_ != nullptr) (*items_)[key] = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
}

void QuorlanPanel::Record(const char* kind, const std::string& name) {
  if (items_ == nullptr) return;
  (*items_)[std::string(kind) + ':' + name] = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
}

void QuorlanPanel::ShowDebugVariables(bool* open, const char* title) {
  // A size of its own for the first use, set inside the window rather than before Begin: a
  // SetNextWindowSize here would replace the application's own, the last one before Begin being
  // the one that counts. Any size set before, from the application or the settings file, uses up
  // the first use, so this one changes nothing then. A new window is hidden in its first frame,
  // so the change shows no tearing.
  bool shown = ImGui::Begin(title, open);
  ImGui::SetWindowSize(ImVec2(620, 440), ImGuiCond_FirstUseEver);
  if (shown) DrawDebugVariables();
  ImGui::End();
}

void QuorlanPanel::DrawDebugVariables() {
  if (items_ != nullptr) items_->clear();
  editors_->RecordInto(items_.get());
  editors_->BeginFrame();
  DrawToolBar();
  UpdateRows();
  DrawCountAndReset();
  DrawTable();
  editors_->EndFrame(options.saveChanges);
}

// Each view is built again only when what it was built from differs, whoever changed it: the
// tool bar or the application's code. With 10,000 variables the filter's pass is most of a
// frame's cost.
void QuorlanPanel::UpdateRows() {
  list_->Refresh(namesStale_);
  namesStale_ = false;
  if (list_->Match(filter_)) ++matchCount_;
  list_->Select(options.changedOnly);
  if (!options.treeView) return;
  if (openAllGroups_ == 1) openGroups_ = list_->GroupPaths();
  if (openAllGroups_ == 0) openGroups_.clear();
  openAllGroups_ = -1;
  list_->UpdateTree(openGroups_);
}

void QuorlanPanel::DrawToolBar() {
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (ImGui::InputTextWithHint("##filter", "Filter names and tooltips (a,b either; -c excludes)",
                               filter_.InputBuf, IM_ARRAYSIZE(filter_.InputBuf))) {
    filter_.Build();
  }
  Record("filter");
  ImGui::Checkbox("Tree", &options.treeView);
  Record("tree");
  ImGui::SameLine();
  ImGui::Checkbox("Changed only", &options.changedOnly);
  Record("changed-only");
  ImGui::SameLine();
  ImGui::Checkbox("Save changes", &options.saveChanges);
  Record("save-changes");
}

// After the rows are brought up to date, so that both show this frame's toggles and filter.
void QuorlanPanel::DrawCountAndReset() {
  ImGui::SameLine();
  if (ImGui::Button("Reset shown")) ResetShown(0, static_cast<int>(list_->Shown().size()));
  Record("reset-shown");
  ImGui::SameLine();
  ImGui::Text("%d of %d shown", static_cast<int>(list_->Shown().size()), list_->Size());
}

void QuorlanPanel::DrawTable() {
  const ImGuiTableFlags flags = ImGuiTableFlags_ScrollY | ImGuiTableFlags_RowBg |
                                ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_Resizable;
  if (!ImGui::BeginTable("variables", 3, flags)) return;
  ImGui::TableSetupScrollFreeze(0, 1);
  ImGui::TableSetupColumn("Name", ImGuiTableColumnFlags_WidthStretch, 0.55f);
  ImGui::TableSetupColumn("Value", ImGuiTableColumnFlags_WidthStretch, 0.45f);
  // Wide enough for a reset button from the first frame on, so the layout never shifts.
  ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed,
                          ImGui::CalcTextSize("Reset").x + ImGui::GetStyle().FramePadding.x * 2);
  ImGui::TableHeadersRow();

  // Rows out of sight cost nothing but their count.
  bool tree = options.treeView;
  int count = static_cast<int>(tree ? list_->Lines().size() : list_->Shown().size());
  ImGuiListClipper clipper;
  clipper.Begin(count);
  while (clipper.Step()) {
    for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
      if (!tree) {
        DrawVariableRow(list_->Shown()[row], 0);
      } else if (list_->Lines()[row].group >= 0) {
        DrawGroupRow(list_->Lines()[row].group);
      } else {
        DrawVariableRow(list_->Lines()[row].variable, list_->Lines()[row].depth);
      }
    }
  }
  ImGui::EndTable();
}

void QuorlanPanel::DrawVariableRow(int index, int depth) {
  VEKUtDebugVariable& variable = *list_->Variable(index);
  const std::string& name = list_->Name(index);
  if (variable.GetName() != name.c_str()) {
    // Another variable at a freed one's address: the rows are read again in the next frame.
    namesStale_ = true;
    ImGui::TableNextRow(ImGuiTableRowFlags_None, ImGui::GetFrameHeight());
    return;
  }
  const QuorlanPanelHint* hint = HintFor(name);
  bool changed = !variable.IsDefault();
  ImGui::PushID(name.data(), name.data() + name.size());
  ImGui::TableNextRow(ImGuiTableRowFlags_None, ImGui::GetFrameHeight());

  ImGui::TableSetColumnIndex(0);
  if (depth > 0) ImGui::Indent(depth * ImGui::GetStyle().IndentSpacing);
  ImGui::AlignTextToFramePadding();
  const char* label = name.c_str();
  if (depth > 0) label += name.rfind('.') + 1;
  if (changed) ImGui::PushStyleColor(ImGuiCol_Text, kChangedColor);
  ImGui::TextUnformatted(label);
  if (changed) ImGui::PopStyleColor();
  Record("name", name);
  if (ImGui::IsItemHovered()) DrawToolTip(index);
  if (depth > 0) ImGui::Unindent(depth * ImGui::GetStyle().IndentSpacing);

  ImGui::TableSetColumnIndex(1);
  ImGui::SetNextItemWidth(-FLT_MIN);
  editors_->Draw(variable, name, hint, options.saveChanges);
  Record("value", name);

  ImGui::TableSetColumnIndex(2);
  bool resettable = changed && (hint == nullptr || !hint->readOnly);
  if (resettable && ImGui::SmallButton("Reset")) variable.ResetValue(options.saveChanges);
  if (resettable) Record("reset", name);
  ImGui::PopID();
}

void QuorlanPanel::DrawGroupRow(int index) {
  const QuorlanPanelInternal::Group& group = list_->Groups()[index];
  ImGui::PushID("group");  // apart from a variable of the same name
  ImGui::PushID(group.path.data(), group.path.data() + group.path.size());
  ImGui::TableNextRow(ImGuiTableRowFlags_None, ImGui::GetFrameHeight());

  ImGui::TableSetColumnIndex(0);
  if (group.depth > 0) ImGui::Indent(group.depth * ImGui::GetStyle().IndentSpacing);
  ImGui::AlignTextToFramePadding();
  bool wasOpen = openGroups_.count(group.path) > 0;
  ImGui::SetNextItemOpen(wasOpen, ImGuiCond_Always);
  bool open = ImGui::TreeNodeEx("##group", ImGuiTreeNodeFlags_NoTreePushOnOpen, "%s (%d)",
                                group.path.c_str() + group.labelStart, group.last - group.first);
  Record("group", group.path);
  if (group.depth > 0) ImGui::Unindent(group.depth * ImGui::GetStyle().IndentSpacing);
  if (open && !wasOpen) openGroups_.insert(group.path);
  if (!open && wasOpen) openGroups_.erase(group.path);

  ImGui::TableSetColumnIndex(2);
  int first = group.first;
  int last = group.last;
  if (Resettable(first, last)) {
    if (ImGui::SmallButton("Reset")) ResetShown(first, last);
    Record("reset-group", group.path);
  }
  ImGui::PopID();
  ImGui::PopID();
}

void QuorlanPanel::DrawToolTip(int index) {
  VEKUtDebugVariable& variable = *list_->Variable(index);
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
  ImGui::TextUnformatted(variable.GetToolTip().ConvertToChar());
  ImGui::PopTextWrapPos();
  ImGui::Separator();
  // A class of the application's own may not know its default while it holds another value.
  if (variable.HasDefaultValueString()) {
    ImGui::TextDisabled("Default: %s", variable.GetDefaultValueString().ConvertToChar());
    Record("default", list_->Name(index));
  }
  ImGui::TextDisabled("%s", variable.GetLocation().ConvertToChar());
  ImGui::EndTooltip();
}

// Whether a row of Shown()[first] to Shown()[last - 1] would change on a reset: one not at its
// default that the panel may edit. Values change anywhere, so this is asked in every frame.
bool QuorlanPanel::Resettable(int first, int last) const {
  const std::vector<int>& shown = list_->Shown();
  for (int s = first; s < last; ++s) {
    const QuorlanPanelHint* hint = HintFor(list_->Name(shown[s]));
    if (hint != nullptr && hint->readOnly) continue;
    if (!list_->Variable(shown[s])->IsDefault()) return true;
  }
  return false;
}

// One save for the lot: every changed variable but the last goes back without a save, and the
// last with one. Only a variable that is not at its default is sure to change, and a setter
// that changes nothing writes nothing; so the save goes with the last changed one.
void QuorlanPanel::ResetShown(int first, int last) {
  const std::vector<int>& shown = list_->Shown();
  for (int s = first; s < last; ++s) {
    if (list_->Variable(shown[s])->GetName() != list_->Name(shown[s]).c_str()) {
      namesStale_ = true;  // as in DrawVariableRow; nothing is reset on a stale listing
      return;
    }
  }
  VEKUtDebugVariable* saving = nullptr;
  for (int s = first; s < last; ++s) {
    VEKUtDebugVariable* variable = list_->Variable(shown[s]);
    const QuorlanPanelHint* hint = HintFor(list_->Name(shown[s]));
    if (hint != nullptr && hint->readOnly) continue;
    if (!variable->IsDefault()) {
      if (saving != nullptr) saving->ResetValue(false);
      saving = variable;
    } else {
      // At the default as the stored file sees it, yet maybe not to the bit (a double).
      variable->ResetValue(false);
    }
  }
  if (saving != nullptr) saving->ResetValue(options.saveChanges);
}
