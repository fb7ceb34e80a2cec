// The panel's undo and redo, its history list, and the fading highlight of the values that code
// changed.
#include <string>

#include "QuorlanPanel.h"
#include "QuorlanPanelFades.h"
#include "QuorlanPanelHistory.h"
#include "VEKUtDebugVariable.h"

namespace {

const ImVec4 kFadeColor(1.0f, 0.78f, 0.25f, 0.45f);

// An arrow when the font has one, as Dear ImGui's own font has not.
const char* Arrow() {
  return ImGui::GetFont()->FindGlyphNoFallback(0x2192) != nullptr ? " \xe2\x86\x92 " : " -> ";
}

std::string ChangeLine(const QuorlanPanelInternal::Change& change) {
  std::string line = change.name + ": " + change.before + Arrow() + change.after;
  if (!change.note.empty()) line += " (" + change.note + ")";
  return line;
}

}  // namespace

void QuorlanPanel::Undo() {
  ++ownChanges_;
  history_->Undo(options.saveChanges);
  --ownChanges_;
}

void QuorlanPanel::Redo() {
  ++ownChanges_;
  history_->Redo(options.saveChanges);
  --ownChanges_;
}

bool QuorlanPanel::CanUndo() const { return history_->CanUndo() && !history_->IsOpen(); }

bool QuorlanPanel::CanRedo() const { return history_->CanRedo() && !history_->IsOpen(); }

void QuorlanPanel::BeginUndoGroup(const char* label) { history_->Open(label); }

void QuorlanPanel::EndUndoGroup() { history_->Close(); }

void QuorlanPanel::ResetOne(VEKUtDebugVariable& variable, const std::string& name) {
  std::string before = variable.GetValueString().ToStdString();
  variable.ResetValue(options.saveChanges);
  history_->Add(name, before, variable.GetValueString().ToStdString());
}

// The changes inside Draw and inside an undo group are the panel's own; the others are code's.
void QuorlanPanel::NoteChange(VEKUtDebugVariable& variable) {
  history_->Changed(variable);
  if (ownChanges_ == 0 && !history_->IsOpen()) fades_->Mark(variable.GetName().ConvertToChar());
}

// Not while an item is active: a text field has an undo of its own, and a drag is not one step
// of the history until it ends.
void QuorlanPanel::TakeUndoKeys() {
  if (!ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) || ImGui::IsAnyItemActive())
    return;
  const ImGuiIO& io = ImGui::GetIO();
  if (!(io.ConfigMacOSXBehaviors ? io.KeySuper : io.KeyCtrl)) return;
  bool z = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Z));
  bool y = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Y));
  if (z && !io.KeyShift) {
    Undo();
  } else if (y || z) {
    Redo();
  }
}

// Ahead of the filter, which takes the rest of the line: the line below is full.
void QuorlanPanel::DrawHistoryButtons() {
  ImGui::BeginDisabled(!CanUndo());
  if (ImGui::Button("Undo")) Undo();
  ImGui::EndDisabled();
  Record("undo");
  ImGui::SameLine();
  ImGui::BeginDisabled(!CanRedo());
  if (ImGui::Button("Redo")) Redo();
  ImGui::EndDisabled();
  Record("redo");
  ImGui::SameLine();
  if (ImGui::Button("History")) ImGui::OpenPopup("history");
  Record("history");
  if (ImGui::BeginPopup("history")) {
    DrawHistory();
    ImGui::EndPopup();
  }
}

// Newest first; the undone steps, which a redo would make again, greyed. A compound step opens
// to its changes.
void QuorlanPanel::DrawHistory() {
  const auto& entries = history_->Entries();
  if (entries.empty()) ImGui::TextDisabled("Nothing to undo");
  for (size_t i = entries.size(); i-- > 0;) {
    const QuorlanPanelInternal::Entry& entry = entries[i];
    bool undone = i >= history_->Done();
    if (undone)
      ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::PushID(static_cast<int>(i));
    ImGui::TextDisabled("%s", entry.time.c_str());
    ImGui::SameLine();
    if (entry.label.empty()) {
      std::string line = ChangeLine(entry.changes.front());
      ImGui::TextUnformatted(line.c_str());
      Record("history", line);
    } else if (ImGui::TreeNode("##step", "%s (%d)", entry.label.c_str(),
                               static_cast<int>(entry.changes.size()))) {
      Record("history", entry.label);
      for (const QuorlanPanelInternal::Change& change : entry.changes) {
        std::string line = ChangeLine(change);
        ImGui::TextUnformatted(line.c_str());
        Record("history", line);
      }
      ImGui::TreePop();
    } else {
      Record("history", entry.label);
    }
    ImGui::PopID();
    if (undone) ImGui::PopStyleColor();
  }
}

void QuorlanPanel::DrawFade(const std::string& name) {
  float strength = fades_->Strength(name);
  if (strength <= 0.0f) return;
  ImVec4 color = kFadeColor;
  color.w *= strength;
  ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg1, ImGui::GetColorU32(color));
}
