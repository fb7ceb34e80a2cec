// The panel's internals as its tests, benchmark and window demonstration see them: which rows are
// shown, how often the filtered list was computed, where the last frame drew an item; and a
// context to run the panel without a renderer.
#ifndef QUORLAN_PANEL_TEST_ACCESS_H
#define QUORLAN_PANEL_TEST_ACCESS_H

#include <memory>
#include <string>
#include <vector>

#include "QuorlanPanel.h"
#include "QuorlanPanelEditors.h"
#include "QuorlanPanelFades.h"
#include "QuorlanPanelList.h"
#include "QuorlanPanelPresets.h"

class QuorlanPanelTestAccess {
 public:
  // The names of the shown variables, in order.
  static std::vector<std::string> ShownNames(const QuorlanPanel& panel) {
    std::vector<std::string> names;
    for (int i : panel.list_->Shown()) names.push_back(panel.list_->Name(i));
    return names;
  }
  // The names of the rows of the flat list, in the order drawn.
  static std::vector<std::string> RowNames(const QuorlanPanel& panel) {
    std::vector<std::string> names;
    for (int i : panel.list_->Ordered()) names.push_back(panel.list_->Name(i));
    return names;
  }
  // The names of the tree's variable lines in order, the pinned group's marked by a "*".
  static std::vector<std::string> TreeNames(const QuorlanPanel& panel) {
    std::vector<std::string> names;
    for (const QuorlanPanelInternal::Line& line : panel.list_->Lines()) {
      if (line.variable < 0) continue;
      names.push_back((line.pinned ? "*" : "") + panel.list_->Name(line.variable));
    }
    return names;
  }
  // How many lines the tree has now.
  static int TreeLines(const QuorlanPanel& panel) {
    return static_cast<int>(panel.list_->Lines().size());
  }
  static int MatchCount(const QuorlanPanel& panel) { return panel.matchCount_; }
  // The status line that the last frame drew.
  static const std::string& StatusLine(const QuorlanPanel& panel) { return panel.statusLine_; }
  // The strength of a row's highlight in the last frame: 1 just after code changed its value,
  // down to 0.
  static float Highlight(const QuorlanPanel& panel, const std::string& name) {
    return panel.fades_->Strength(name);
  }
  // The tool bar's line on the last preset saved or applied.
  static std::string PresetMessage(const QuorlanPanel& panel) { return panel.presets_->message; }
  // From the next frame on, each frame keeps the rectangles of the items it drew under keys:
  // "filter", "tree", "changed-only", "save-changes", "reset-shown", "name:NAME", "value:NAME",
  // "reset:NAME", "group:PATH", "reset-group:PATH", "default:NAME" in a tooltip,
  // "choice:LABEL" in an open combo box, "pin:NAME", "header:COLUMN", "pinned-group",
  // "pinned:NAME" in it, "menu:LABEL" in a row's open menu, "status", "undo", "redo", "history",
  // and in the open history "history:LINE" (a step's label, or "NAME: OLD -> NEW" and its note),
  // "save-preset" and "apply-preset", and in their popups "preset-name", "preset-save" and
  // "preset:NAME".
  static void RecordItems(QuorlanPanel& panel) {
    if (panel.items_ == nullptr) panel.items_ = std::make_unique<QuorlanPanelInternal::ItemRects>();
  }
  // Ends the recording, so that a measured frame makes no keys.
  static void StopRecording(QuorlanPanel& panel) { panel.items_.reset(); }
  // A Dear ImGui context that draws without a renderer: a display of that size, a built font
  // atlas, no settings file, sixty frames a second and the keys at their own indices; made the
  // current one.
  static ImGuiContext* CreateHeadlessContext(ImVec2 display) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = display;
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
    return context;
  }
  // Whether the last frame drew the item, and its centre.
  static bool ItemCenter(const QuorlanPanel& panel, const std::string& key, ImVec2& center) {
    if (panel.items_ == nullptr) return false;
    auto item = panel.items_->find(key);
    if (item == panel.items_->end()) return false;
    center = ImVec2((item->second.first.x + item->second.second.x) * 0.5f,
                    (item->second.first.y + item->second.second.y) * 0.5f);
    return true;
  }
};

#endif  // QUORLAN_PANEL_TEST_ACCESS_H
