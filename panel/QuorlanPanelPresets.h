// What the panel's "Save preset..." and "Apply preset..." keep between frames. Internal to the
// panel.
#ifndef QUORLAN_PANEL_PRESETS_H
#define QUORLAN_PANEL_PRESETS_H

#include <string>
#include <vector>

namespace QuorlanPanelInternal {

struct PresetState {
  char name[128] = "";              // the name typed in "Save preset..."
  bool focusName = false;           // the name field takes the keyboard in the popup's first frame
  std::string saveError;            // why the last name was refused, shown in the popup
  std::vector<std::string> listed;  // the presets found when "Apply preset..." opened
  std::string message;              // what the last save or apply did, shown in the tool bar
};

// Whether `name` may name a preset file NAME.xml in the presets directory: not empty, and no
// separator, drive or ".." that would reach out of it. Empty when it may, else why not.
std::string RefusePresetName(const std::string& name);

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_PRESETS_H
