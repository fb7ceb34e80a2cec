// The rows of the panel's table: a variable's star, name, type, editor and reset, its menu and
// tooltip, and the headers of the groups.
#include <cmath>
#include <string>

#include "QuorlanPanel.h"
#include "QuorlanPanelEditors.h"
#include "QuorlanPanelList.h"
#include "VEKUtDebugVariable.h"

namespace {

const ImVec4 kChangedColor(1.0f, 0.78f, 0.25f, 1.0f);
const ImU32 kStarColor = IM_COL32(255, 200, 64, 255);
const char* const kTypeNames[] = {"bool", "int", "double", "text", "other"};

// A text as one word of a POSIX shell: as it is when it holds only characters that no shell
// reads specially, else in single quotes, a quote in it written '\''.
std::string QuoteForShell(const std::string& text) {
  bool plain = !text.empty();
  for (char c : text) {
    bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                std::string("_@%+=:,./-").find(c) != std::string::npos;
    plain = plain && safe;
  }
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A five-pointed star in the frame of the item just drawn, filled when `filled`.
void DrawStarShape(bool filled, ImU32 color) {
  ImVec2 min = ImGui::GetItemRectMin();
  ImVec2 max = ImGui::GetItemRectMax();
  ImVec2 center((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  float outer = (max.y - min.y) * 0.4f;
  ImVec2 points[10];
  for (int i = 0; i < 10; ++i) {
    float radius = i % 2 == 0 ? outer : outer * 0.45f;
    float angle = -1.5707964f + static_cast<float>(i) * 0.62831855f;
    points[i] = ImVec2(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
  }
  ImDrawList* draw = ImGui::GetWindowDrawList();
  if (!filled) {
    draw->AddPolyline(points, 10, color, ImDrawFlags_Closed, 1.0f);
    return;
  }
  // Not convex: a fan of triangles from the centre.
  for (int i = 0; i < 10; ++i)
    draw->AddTriangleFilled(center, points[i], points[(i + 1) % 10], color);
}

}  // namespace

void QuorlanPanel::DrawVariableRow(int index, int depth, bool pinnedLine) {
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
  bool resettable = changed && QuorlanEditable(hint);
  // A pinned row is in the tree twice: its copy in the pinned group has ids and keys of its own.
  if (pinnedLine) ImGui::PushID("pinned");
  ImGui::PushID(name.data(), name.data() + name.size());
  ImGui::TableNextRow(ImGuiTableRowFlags_None, ImGui::GetFrameHeight());
  DrawFade(name);

  ImGui::TableSetColumnIndex(0);
  DrawStar(index, !pinnedLine);
  DrawName(index, depth, pinnedLine, changed, resettable);
  ImGui::TableSetColumnIndex(2);
  ImGui::AlignTextToFramePadding();
  ImGui::TextDisabled("%s", kTypeNames[list_->TypeRank(index)]);
  ImGui::TableSetColumnIndex(3);
  ImGui::SetNextItemWidth(-FLT_MIN);
  editors_->Draw(variable, name, hint, options.saveChanges);
  if (!pinnedLine) Record("value", name);

  ImGui::TableSetColumnIndex(4);
  if (resettable && ImGui::SmallButton("Reset")) ResetOne(variable, name);
  if (resettable && !pinnedLine) Record("reset", name);
  ImGui::PopID();
  if (pinnedLine) ImGui::PopID();
}

// In the tree a row shows the last part of its name, but in the pinned group, where it is apart
// from its group, the whole name.
void QuorlanPanel::DrawName(int index, int depth, bool pinnedLine, bool changed, bool resettable) {
  const std::string& name = list_->Name(index);
  ImGui::TableSetColumnIndex(1);
  if (depth > 0) ImGui::Indent(depth * ImGui::GetStyle().IndentSpacing);
  ImGui::AlignTextToFramePadding();
  const char* label = name.c_str();
  if (depth > 0 && !pinnedLine) label += name.rfind('.') + 1;
  if (changed) ImGui::PushStyleColor(ImGuiCol_Text, kChangedColor);
  ImGui::TextUnformatted(label);
  if (changed) ImGui::PopStyleColor();
  Record(pinnedLine ? "pinned" : "name", name);
  if (ImGui::BeginPopupContextItem("row")) {
    DrawRowMenu(index, resettable);
    ImGui::EndPopup();
  } else if (ImGui::IsItemHovered()) {
    DrawToolTip(index);
  }
  if (depth > 0) ImGui::Unindent(depth * ImGui::GetStyle().IndentSpacing);
}

void QuorlanPanel::DrawStar(int index, bool recorded) {
  const std::string& name = list_->Name(index);
  float size = ImGui::GetFrameHeight();
  bool pinned = list_->Pinned(index);
  if (ImGui::InvisibleButton("##pin", ImVec2(size, size))) SetPinned(name, !pinned);
  if (recorded) Record("pin", name);
  bool hovered = ImGui::IsItemHovered();
  ImU32 color = pinned || hovered ? kStarColor : ImGui::GetColorU32(ImGuiCol_TextDisabled);
  DrawStarShape(pinned, color);
  if (hovered) ImGui::SetTooltip(pinned ? "Unpin" : "Pin to the top");
}

// What the menu copies goes through Dear ImGui's clipboard, which the application's platform
// backend connects to the system's.
void QuorlanPanel::DrawRowMenu(int index, bool resettable) {
  VEKUtDebugVariable& variable = *list_->Variable(index);
  const std::string& name = list_->Name(index);
  std::string value = variable.GetValueString().ConvertToChar();
  struct Copy {
    const char* label;
    std::string text;
  };
  const Copy copies[] = {
      {"Copy name", name},
      {"Copy value", value},
      {"Copy name=value", name + '=' + value},
      {"Copy quorlan-vars command",
       "quorlan-vars set " + QuoteForShell(name) + ' ' + QuoteForShell(value)},
  };
  for (const Copy& copy : copies) {
    if (ImGui::MenuItem(copy.label)) ImGui::SetClipboardText(copy.text.c_str());
    Record("menu", copy.label);
  }
  ImGui::Separator();
  if (ImGui::MenuItem("Reset", nullptr, false, resettable)) ResetOne(variable, name);
  Record("menu", "Reset");
  bool pinned = list_->Pinned(index);
  if (ImGui::MenuItem(pinned ? "Unpin" : "Pin")) SetPinned(name, !pinned);
  Record("menu", "Pin");
}

// A group's header, open as `openGroups_` says, which its clicks change.
bool QuorlanPanel::DrawOpenNode(const std::string& path, int depth, const char* label, int count) {
  ImGui::TableSetColumnIndex(1);
  if (depth > 0) ImGui::Indent(depth * ImGui::GetStyle().IndentSpacing);
  ImGui::AlignTextToFramePadding();
  bool wasOpen = openGroups_.count(path) > 0;
  ImGui::SetNextItemOpen(wasOpen, ImGuiCond_Always);
  bool open =
      ImGui::TreeNodeEx("##group", ImGuiTreeNodeFlags_NoTreePushOnOpen, "%s (%d)", label, count);
  if (depth > 0) ImGui::Unindent(depth * ImGui::GetStyle().IndentSpacing);
  if (open != wasOpen) keptDirty_ = true;
  if (open && !wasOpen) openGroups_.insert(path);
  if (!open && wasOpen) openGroups_.erase(path);
  return open;
}

void QuorlanPanel::DrawGroupRow(int index) {
  const QuorlanPanelInternal::Group& group = list_->Groups()[index];
  ImGui::PushID("group");  // apart from a variable of the same name
  ImGui::PushID(group.path.data(), group.path.data() + group.path.size());
  ImGui::TableNextRow(ImGuiTableRowFlags_None, ImGui::GetFrameHeight());
  DrawOpenNode(group.path, group.depth, group.path.c_str() + group.labelStart,
               group.last - group.first);
  Record("group", group.path);

  ImGui::TableSetColumnIndex(4);
  int first = group.first;
  int last = group.last;
  if (Resettable(first, last)) {
    if (ImGui::SmallButton("Reset")) ResetShown(first, last, ("Reset " + group.path).c_str());
    Record("reset-group", group.path);
  }
  ImGui::PopID();
  ImGui::PopID();
}

void QuorlanPanel::DrawPinnedGroupRow() {
  int count = 0;
  for (int i : list_->Shown()) count += list_->Pinned(i) ? 1 : 0;
  ImGui::PushID("pinned-group");
  ImGui::TableNextRow(ImGuiTableRowFlags_None, ImGui::GetFrameHeight());
  DrawOpenNode(std::string(), 0, "Pinned", count);
  Record("pinned-group");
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
