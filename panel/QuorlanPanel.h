// QuorlanPanel: a Dear ImGui panel that lists every registered debug variable and edits it.
//
//   static QuorlanPanel panel;                        // the application owns the state
//   panel.SetHint("Solver.MaxIterations", QuorlanPanelHint::Range(1, 1000, 5));
//   bool open = true;
//   ...
//   ImGui::NewFrame();
//   if (open) panel.ShowDebugVariables(&open);        // once per frame
//
// Each row is one variable of VEKUtDebugVariable::GetAll: a filter over names and tooltips, a tree
// by the dotted parts of the names or a flat list, a typed editor, a reset per row, per group and
// for every shown row. An edit is saved once, when it ends, never once per frame. A variable of a
// class of the application's own, with none of the typed views, is edited as its value text.
// A star pins a row: pinned rows come first in the flat list, and in a group "Pinned" above the
// tree. The table's headers sort by name, type or changed first; a right click on a name opens a
// menu that copies the row (as text or as a quorlan-vars command), resets and pins it.
//
// The tool bar saves the changed values as a preset, a file in a directory of the application's
// choice, and applies one of the presets there with one save (in memory when "Save changes" is
// off); see QuorlanPresets.h.
//
// The pins, the open groups and the Tree and Changed only toggles are kept in Dear ImGui's
// settings file (imgui.ini), in a section of the panel's own, with the table's sort; one panel per
// Dear ImGui context keeps its state there, the first one drawn in it.
//
// Undo and redo (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z while the panel's window is focused and no field
// is being edited, or the tool bar's buttons) go through the panel's own edits, resets and undo
// groups, the last 100 of them, which the tool bar's "History" lists. An undo sets a variable
// back only where it still holds what the panel left in it: a value that code changed since, or
// a variable that is no longer loaded, is left as it is, and the history says so. Each undo or
// redo is one save, when "Save changes" is on. A value that code changes while it is shown
// lights its row up for a second, fading; the panel's own changes do not.
//
// The panel reads the registry anew in every frame and keeps no pointer from one frame to the
// next, so modules may be loaded and unloaded between frames. It learns of every change through
// a QuorlanSubscription::ToAll for its whole life: destroy the panel before the library is
// unloaded. It uses the library's public headers only.
//
// Threads: the thread that draws Dear ImGui, which is the one thread that uses the library.
#ifndef QUORLAN_PANEL_H
#define QUORLAN_PANEL_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuorlanHint.h"
#include "QuorlanSubscription.h"
#include "imgui.h"

class VEKUtDebugVariable;

namespace QuorlanPanelInternal {
class Editors;
class Fades;
class History;
struct PresetState;
class Settings;
class VariableList;
struct ItemRects;
}  // namespace QuorlanPanelInternal

// The hints by name, shared with the web panel: QuorlanPanelHint is their older name.
using QuorlanPanelHint = QuorlanHint;

// What the user toggles in the panel's tool bar; the application may set it too, at any time:
// the next frame shows it.
struct QuorlanPanelOptions {
  bool treeView = true;      // grouped by the dotted parts of the names, else one flat list
  bool changedOnly = false;  // only the variables that are not at their default
  bool saveChanges = true;   // edits and resets rewrite the stored-value file; off: memory only
  // Where "Save preset..." writes NAME.xml and "Apply preset..." finds the presets, UTF-8; made
  // when missing. Empty: "presets" in the stored-value file's directory, NOXUserSettingPath.
  std::string presetDirectory;
};

class QuorlanPanel {
 public:
  QuorlanPanel();
  ~QuorlanPanel();
  QuorlanPanel(const QuorlanPanel&) = delete;
  QuorlanPanel& operator=(const QuorlanPanel&) = delete;

  // Draws the panel in a window of its own. `open`, when not null, gets the window's close
  // button, as in ImGui::Begin. The window is 620 by 440 pixels at its first use, unless the
  // application gave it a size first: its ImGui::SetNextWindowSize before this call, with any
  // condition, or the size kept in Dear ImGui's settings file.
  void ShowDebugVariables(bool* open = nullptr, const char* title = "Debug variables");
  // Draws the panel's contents into the current window: tool bar, count and rows.
  void DrawDebugVariables();

  // The same as QuorlanSetHint and QuorlanClearHint: one table serves every panel, the web
  // panel's too.
  void SetHint(const std::string& name, QuorlanPanelHint hint);
  void ClearHint(const std::string& name);
  // Replaces the filter text (Dear ImGui's filter syntax: "a,b" either, "-c" excludes). Null is
  // the empty text, which every variable passes.
  void SetFilter(const char* text);
  // Opens or closes every group of the tree.
  void SetAllGroupsOpen(bool open);
  // Pins or unpins a row by its variable's name; a pin of a name not loaded waits for it.
  void SetPinned(const std::string& name, bool pinned);
  bool IsPinned(const std::string& name) const { return pins_.count(name) > 0; }

  // Undoes the last step of the history, or redoes the last one undone; nothing when there is
  // none, or while an undo group is open. Saves once when options.saveChanges is on.
  void Undo();
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  // Opens a compound step of the history, labelled `label` (as "Apply preset fast.xml"): every
  // real change of a variable until the matching EndUndoGroup, by the panel or by any code, is
  // one entry, undone and redone at once, from each variable's value at the Begin to its value
  // at the End. Groups nest; the outermost pair makes the entry, which holds nothing when no
  // value changed. Changes inside a group are the panel's own and are not highlighted. The
  // Begin reads the value text of every variable once. Close each Begin with one End in the
  // same frame, or between the same two frames: the changes of any frame in between, a drag's
  // included, would join the step.
  //
  //   panel.BeginUndoGroup("Apply preset");
  //   for (const Setting& s : preset) variable(s.name)->TrySetValueString(s.text, save);
  //   panel.EndUndoGroup();
  void BeginUndoGroup(const char* label);
  void EndUndoGroup();

  QuorlanPanelOptions options;

 private:
  friend class QuorlanPanelTestAccess;

  void UpdateRows();
  void KeepSettings();
  void DrawToolBar();
  void DrawPresets();
  void DrawSavePreset();
  void DrawApplyPreset();
  bool SavePreset(const std::string& name);
  std::string PresetDirectory() const;
  void DrawCountAndReset();
  void DrawTable();
  void DrawStatusLine();
  void SetUpColumns();
  void DrawHeaders();
  void ReadSortSpecs();
  void DrawRow(int row);
  void DrawVariableRow(int variable, int depth, bool pinnedLine);
  void DrawName(int variable, int depth, bool pinnedLine, bool changed, bool resettable);
  void DrawGroupRow(int group);
  void DrawPinnedGroupRow();
  bool DrawOpenNode(const std::string& path, int depth, const char* label, int count);
  void DrawStar(int variable, bool recorded);
  void DrawRowMenu(int variable, bool resettable);
  void DrawToolTip(int variable);
  bool Resettable(int first, int last) const;
  void ResetShown(int first, int last, const char* label);
  void ResetOne(VEKUtDebugVariable& variable, const std::string& name);
  void TakeUndoKeys();
  void DrawHistoryButtons();
  void DrawHistory();
  void DrawFade(const std::string& name);
  void NoteChange(VEKUtDebugVariable& variable);
  const QuorlanPanelHint* HintFor(const std::string& name) const;
  void Record(const char* key);
  void Record(const char* kind, const std::string& name);

  std::unique_ptr<QuorlanPanelInternal::VariableList> list_;
  std::unique_ptr<QuorlanPanelInternal::Editors> editors_;
  std::unique_ptr<QuorlanPanelInternal::PresetState> presets_;
  ImGuiTextFilter filter_;
  std::set<std::string> openGroups_;  // the pinned group's path is the empty one
  int openAllGroups_ = -1;  // -1: nothing asked; else the state every group takes in the tree
  bool namesStale_ = false;
  std::set<std::string> pins_;
  std::uint64_t pinsVersion_ = 1;
  int sortKey_ = 0;  // a QuorlanPanelInternal::SortKey, as the table's header last set it
  bool sortDescending_ = false;
  // The state kept in the settings file, as the last frame saw it: a difference marks it dirty.
  std::unique_ptr<QuorlanPanelInternal::Settings> settings_;
  bool keptDirty_ = false;
  QuorlanPanelOptions keptOptions_;
  std::unique_ptr<QuorlanPanelInternal::History> history_;
  std::unique_ptr<QuorlanPanelInternal::Fades> fades_;
  int ownChanges_ = 0;  // above 0 while the changes made are the panel's own
  // Every variable's changes, for the history's groups and the fades; ended first of all.
  QuorlanSubscription subscription_;

  // For tests: how often the filtered list was computed, and, once they are asked for, where the
  // last frame drew its items.
  int matchCount_ = 0;
  std::unique_ptr<QuorlanPanelInternal::ItemRects> items_;
  std::string statusLine_;  // the last frame's status line
};

#endif  // QUORLAN_PANEL_H
