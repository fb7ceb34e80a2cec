// The tool bar's "Save preset..." and "Apply preset...": presets in a directory of the
// application's choice, by default "presets" beside the stored-value file.
#include "QuorlanPanelPresets.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "QuorlanPanel.h"
#include "QuorlanPresets.h"

namespace QuorlanPanelInternal {

std::string RefusePresetName(const std::string& name) {
  if (name.empty()) return "Type a name";
  if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) {
    return "A name without /, \\, : or ..";
  }
  return std::string();
}

}  // namespace QuorlanPanelInternal

namespace {

// "NAME: 3 applied; unknown: a, b; refused: c", the lists left out when empty.
std::string Outcome(const std::string& name, const QuorlanPresetResult& result) {
  if (!result.read) return result.error;
  std::string text = name + ": " + std::to_string(result.applied.size()) + " applied";
  auto list = [&text](const char* what, const std::vector<std::string>& names) {
    if (names.empty()) return;
    text += std::string("; ") + what + ": ";
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  };
  list("unknown", result.unknown);
  list("refused", result.refused);
  return text;
}

}  // namespace

std::string QuorlanPanel::PresetDirectory() const {
  return options.presetDirectory.empty() ? QuorlanPresetDirectory() : options.presetDirectory;
}

void QuorlanPanel::DrawPresets() {
  DrawSavePreset();
  ImGui::SameLine();
  DrawApplyPreset();
  if (presets_->message.empty()) return;
  ImGui::SameLine();
  ImGui::TextUnformatted(presets_->message.c_str());
}

void QuorlanPanel::DrawSavePreset() {
  QuorlanPanelInternal::PresetState& state = *presets_;
  if (ImGui::Button("Save preset...")) {
    ImGui::OpenPopup("save-preset");
    state.name[0] = '\0';
    state.focusName = true;
    state.saveError.clear();
  }
  Record("save-preset");
  if (!ImGui::BeginPopup("save-preset")) return;
  ImGui::TextUnformatted("The changed values, as a preset named:");
  if (state.focusName) ImGui::SetKeyboardFocusHere();
  state.focusName = false;
  bool save = ImGui::InputText("##preset-name", state.name, sizeof state.name,
                               ImGuiInputTextFlags_EnterReturnsTrue);
  Record("preset-name");
  ImGui::SameLine();
  save = ImGui::Button("Save") || save;
  Record("preset-save");
  if (save && SavePreset(state.name)) ImGui::CloseCurrentPopup();
  if (!state.saveError.empty()) ImGui::TextUnformatted(state.saveError.c_str());
  ImGui::EndPopup();
}

// The changed values: what a preset is for, and what a later apply should bring back.
bool QuorlanPanel::SavePreset(const std::string& name) {
  QuorlanPanelInternal::PresetState& state = *presets_;
  state.saveError = QuorlanPanelInternal::RefusePresetName(name);
  const std::string directory = PresetDirectory();
  if (state.saveError.empty() && directory.empty()) {
    state.saveError = "No presets directory: NOXUserSettingPath is not set";
  }
  if (!state.saveError.empty()) return false;
  std::error_code ignored;  // a directory that cannot be made fails the write, which says so
  std::filesystem::create_directories(std::filesystem::u8path(directory), ignored);
  const std::string path = (std::filesystem::u8path(directory) / (name + ".xml")).u8string();
  if (!QuorlanWritePreset(path, QuorlanPresetSelection::kChanged, "", &state.saveError)) {
    return false;
  }
  state.message = "Saved " + name;
  return true;
}

void QuorlanPanel::DrawApplyPreset() {
  QuorlanPanelInternal::PresetState& state = *presets_;
  if (ImGui::Button("Apply preset...")) {
    ImGui::OpenPopup("apply-preset");
    state.listed = QuorlanListPresets(PresetDirectory());  // once, not in every frame
  }
  Record("apply-preset");
  if (!ImGui::BeginPopup("apply-preset")) return;
  if (state.listed.empty()) ImGui::TextUnformatted("No presets yet");
  for (const std::string& name : state.listed) {
    if (ImGui::Selectable(name.c_str())) {
      const std::string path =
          (std::filesystem::u8path(PresetDirectory()) / (name + ".xml")).u8string();
      // One step of the history, so that one undo takes the whole preset back.
      BeginUndoGroup(("Apply preset " + name).c_str());
      state.message = Outcome(name, QuorlanApplyPreset(path, options.saveChanges));
      EndUndoGroup();
    }
    Record("preset", name);
  }
  ImGui::EndPopup();
}
