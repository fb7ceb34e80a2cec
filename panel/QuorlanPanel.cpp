#include "QuorlanPanel.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "QuorlanPanelEditors.h"
#include "QuorlanPanelFades.h"
#include "QuorlanPanelHistory.h"
#include "QuorlanPanelList.h"
#include "QuorlanPanelPresets.h"
#include "QuorlanPanelSettings.h"
#include "QuorlanStatusLine.h"
#include "VEKUtDebugVariable.h"

// Made in a context, the panel is in its settings before the application loads them.
QuorlanPanel::QuorlanPanel()
    : list_(std::make_unique<QuorlanPanelInternal::VariableList>()),
      editors_(std::make_unique<QuorlanPanelInternal::Editors>()),
      presets_(std::make_unique<QuorlanPanelInternal::PresetState>()),
      settings_(std::make_unique<QuorlanPanelInternal::Settings>(
          QuorlanPanelInternal::KeptState{&pins_, &openGroups_, &options})),
      history_(std::make_unique<QuorlanPanelInternal::History>()),
      fades_(std::make_unique<QuorlanPanelInternal::Fades>()) {
  settings_->Attach();
  keptOptions_ = options;
  editors_->KeepHistoryIn(history_.get());
  subscription_ =
      QuorlanSubscription::ToAll([this](VEKUtDebugVariable& variable) { NoteChange(variable); });
}

// The subscription ends before the members that its callback reaches are destroyed.
QuorlanPanel::~QuorlanPanel() { subscription_.End(); }

void QuorlanPanel::SetHint(const std::string& name, QuorlanPanelHint hint) {
  QuorlanSetHint(name, std::move(hint));
}

void QuorlanPanel::ClearHint(const std::string& name) { QuorlanClearHint(name); }

void QuorlanPanel::SetFilter(const char* text) {
  std::snprintf(filter_.InputBuf, sizeof filter_.InputBuf, "%s", text != nullptr ? text : "");
  filter_.Build();
}

void QuorlanPanel::SetAllGroupsOpen(bool open) { openAllGroups_ = open ? 1 : 0; }

void QuorlanPanel::SetPinned(const std::string& name, bool pinned) {
  bool changed = pinned ? pins_.insert(name).second : pins_.erase(name) > 0;
  if (!changed) return;
  ++pinsVersion_;
  keptDirty_ = true;
}

const QuorlanPanelHint* QuorlanPanel::HintFor(const std::string& name) const {
  return QuorlanFindHint(name);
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
  ++ownChanges_;
  fades_->BeginFrame(ImGui::GetTime());
  if (items_ != nullptr) items_->clear();
  settings_->Attach();
  if (settings_->TakeRead()) {
    ++pinsVersion_;
    keptOptions_ = options;
  }
  editors_->RecordInto(items_.get());
  editors_->BeginFrame();
  TakeUndoKeys();
  DrawToolBar();
  UpdateRows();
  DrawCountAndReset();
  DrawTable();
  editors_->EndFrame(options.saveChanges);
  DrawStatusLine();
  KeepSettings();
  --ownChanges_;
}

// The toggles may change from code too, so they are compared; the pins and open groups change
// only in the panel's own members, which note it.
void QuorlanPanel::KeepSettings() {
  if (options.treeView != keptOptions_.treeView ||
      options.changedOnly != keptOptions_.changedOnly) {
    keptDirty_ = true;
  }
  keptOptions_ = options;
  if (!keptDirty_) return;
  settings_->MarkDirty();
  keptDirty_ = false;
}

// Each view is built again only when what it was built from differs, whoever changed it: the
// tool bar or the application's code. With 10,000 variables the filter's pass is most of a
// frame's cost.
void QuorlanPanel::UpdateRows() {
  list_->Refresh(namesStale_);
  namesStale_ = false;
  list_->Pin(pins_, pinsVersion_);
  if (list_->Match(filter_)) ++matchCount_;
  list_->Select(options.changedOnly);
  if (!options.treeView || openAllGroups_ < 0) return;
  if (openAllGroups_ == 1) {
    openGroups_ = list_->GroupPaths();
    openGroups_.insert(std::string());  // the pinned group
  }
  if (openAllGroups_ == 0) openGroups_.clear();
  openAllGroups_ = -1;
  keptDirty_ = true;
}

void QuorlanPanel::DrawToolBar() {
  DrawHistoryButtons();
  ImGui::SameLine();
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
  ImGui::SameLine();
  DrawPresets();
}

// After the rows are brought up to date, so that both show this frame's toggles and filter.
void QuorlanPanel::DrawCountAndReset() {
  ImGui::SameLine();
  if (ImGui::Button("Reset shown")) {
    ResetShown(0, static_cast<int>(list_->Shown().size()), "Reset shown");
  }
  Record("reset-shown");
  ImGui::SameLine();
  ImGui::Text("%d of %d shown", static_cast<int>(list_->Shown().size()), list_->Size());
}

void QuorlanPanel::DrawTable() {
  const ImGuiTableFlags flags = ImGuiTableFlags_ScrollY | ImGuiTableFlags_RowBg |
                                ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_Resizable |
                                ImGuiTableFlags_Sortable;
  // The table leaves a line below it for the status line.
  const ImVec2 size(0.0f, -ImGui::GetTextLineHeightWithSpacing());
  if (!ImGui::BeginTable("variables", 5, flags, size)) return;
  SetUpColumns();
  DrawHeaders();
  ReadSortSpecs();
  QuorlanPanelInternal::SortSpec sorting{static_cast<QuorlanPanelInternal::SortKey>(sortKey_),
                                         sortDescending_};
  if (options.treeView) {
    list_->UpdateTree(openGroups_, sorting);
  } else {
    list_->Order(sorting);
  }

  // Rows out of sight cost nothing but their count.
  int count = static_cast<int>(options.treeView ? list_->Lines().size() : list_->Ordered().size());
  ImGuiListClipper clipper;
  clipper.Begin(count);
  while (clipper.Step()) {
    for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) DrawRow(row);
  }
  ImGui::EndTable();
}

// The user id of each sorting column is the order it stands for.
void QuorlanPanel::SetUpColumns() {
  using QuorlanPanelInternal::SortKey;
  const float padding = ImGui::GetStyle().FramePadding.x * 2;
  ImGui::TableSetupScrollFreeze(0, 1);
  ImGui::TableSetupColumn("##pin", ImGuiTableColumnFlags_WidthFixed | ImGuiTableColumnFlags_NoSort,
                          ImGui::GetFrameHeight());
  ImGui::TableSetupColumn("Name",
                          ImGuiTableColumnFlags_WidthStretch | ImGuiTableColumnFlags_DefaultSort,
                          0.55f, static_cast<ImGuiID>(SortKey::kName));
  ImGui::TableSetupColumn("Type", ImGuiTableColumnFlags_WidthFixed,
                          ImGui::CalcTextSize("double").x + padding,
                          static_cast<ImGuiID>(SortKey::kType));
  ImGui::TableSetupColumn("Value", ImGuiTableColumnFlags_WidthStretch, 0.45f,
                          static_cast<ImGuiID>(SortKey::kChanged));
  // Wide enough for a reset button from the first frame on, so the layout never shifts.
  ImGui::TableSetupColumn("##reset",
                          ImGuiTableColumnFlags_WidthFixed | ImGuiTableColumnFlags_NoSort,
                          ImGui::CalcTextSize("Reset").x + padding);
}

// Read in every frame, not only when the table marks them dirty: the table keeps its sort by its
// id, in the settings file too, and so a new panel in the same window meets a sort it did not see
// change. The order compares what it was sorted by, so a sort that did not change costs nothing.
void QuorlanPanel::ReadSortSpecs() {
  ImGuiTableSortSpecs* specs = ImGui::TableGetSortSpecs();
  if (specs == nullptr) return;
  sortKey_ = 0;
  sortDescending_ = false;
  if (specs->SpecsCount > 0) {
    sortKey_ = static_cast<int>(specs->Specs[0].ColumnUserID);
    sortDescending_ = specs->Specs[0].SortDirection == ImGuiSortDirection_Descending;
  }
  specs->SpecsDirty = false;
}

// TableHeadersRow's loop, with each header recorded.
void QuorlanPanel::DrawHeaders() {
  ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
  for (int column = 0; column < ImGui::TableGetColumnCount(); ++column) {
    if (!ImGui::TableSetColumnIndex(column)) continue;
    const char* name = ImGui::TableGetColumnName(column);
    ImGui::TableHeader(name);
    Record("header", name);
  }
}

void QuorlanPanel::DrawRow(int row) {
  if (!options.treeView) {
    DrawVariableRow(list_->Ordered()[row], 0, false);
    return;
  }
  const QuorlanPanelInternal::Line& line = list_->Lines()[row];
  if (line.variable >= 0) {
    DrawVariableRow(line.variable, line.depth, line.pinned);
  } else if (line.group >= 0) {
    DrawGroupRow(line.group);
  } else {
    DrawPinnedGroupRow();
  }
}

// Whether a row of Shown()[first] to Shown()[last - 1] would change on a reset: one not at its
// default that the panel may edit. Values change anywhere, so this is asked in every frame.
bool QuorlanPanel::Resettable(int first, int last) const {
  const std::vector<int>& shown = list_->Shown();
  for (int s = first; s < last; ++s) {
    const QuorlanPanelHint* hint = HintFor(list_->Name(shown[s]));
    if (!QuorlanEditable(hint)) continue;
    if (!list_->Variable(shown[s])->IsDefault()) return true;
  }
  return false;
}

// One save for the lot: every changed variable but the last goes back without a save, and the
// last with one. Only a variable that is not at its default is sure to change, and a setter
// that changes nothing writes nothing; so the save goes with the last changed one.
void QuorlanPanel::ResetShown(int first, int last, const char* label) {
  const std::vector<int>& shown = list_->Shown();
  for (int s = first; s < last; ++s) {
    if (list_->Variable(shown[s])->GetName() != list_->Name(shown[s]).c_str()) {
      namesStale_ = true;  // as in DrawVariableRow; nothing is reset on a stale listing
      return;
    }
  }
  VEKUtDebugVariable* saving = nullptr;
  BeginUndoGroup(label);
  for (int s = first; s < last; ++s) {
    VEKUtDebugVariable* variable = list_->Variable(shown[s]);
    const QuorlanPanelHint* hint = HintFor(list_->Name(shown[s]));
    if (!QuorlanEditable(hint)) continue;
    if (!variable->IsDefault()) {
      if (saving != nullptr) saving->ResetValue(false);
      saving = variable;
    } else {
      // At the default as the stored file sees it, yet maybe not to the bit (a double).
      variable->ResetValue(false);
    }
  }
  if (saving != nullptr) saving->ResetValue(options.saveChanges);
  EndUndoGroup();
}

// After the frame's edits, so that a save made in this frame shows in it.
void QuorlanPanel::DrawStatusLine() {
  const QuorlanStorageStatus status = QuorlanGetStorageStatus();
  statusLine_ = QuorlanStatusLine(status, static_cast<std::int64_t>(std::time(nullptr)));
  ImGui::TextDisabled("%s", statusLine_.c_str());
  Record("status");
  const std::string path = QuorlanStatusPath(status);
  if (!path.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", path.c_str());
}
