// The panel's section of Dear ImGui's settings file: its pins, its open groups and its toggles.
// Internal to the panel.
#ifndef QUORLAN_PANEL_SETTINGS_H
#define QUORLAN_PANEL_SETTINGS_H

#include <set>
#include <string>

#include "QuorlanPanel.h"

namespace QuorlanPanelInternal {

// What the section holds, read from and written to the panel's own members.
struct KeptState {
  std::set<std::string>* pins = nullptr;
  std::set<std::string>* openGroups = nullptr;
  QuorlanPanelOptions* options = nullptr;
};

// A settings handler in one Dear ImGui context at a time, the one the panel was last drawn in.
// The handler and a hook on the context's end are removed when either ends first.
class Settings {
 public:
  explicit Settings(KeptState state) : state_(state) {}
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Registers the handler in the current context, once. A context that read its settings file
  // before has the panel's section read from that file now.
  void Attach();
  // Asks Dear ImGui to write the file soon.
  void MarkDirty();
  // Whether a read changed the state since the last call.
  bool TakeRead();

  // For the handler and the hook: the start of the section, one line of it, the section written
  // whole, and the context's end.
  void Open();
  void ReadLine(const char* line);
  void Write(ImGuiTextBuffer& out) const;
  void Forget();

 private:
  void Detach();
  void ReadFile(const char* path);

  KeptState state_;
  void* context_ = nullptr;  // the ImGuiContext, while it lives
  unsigned hook_ = 0;
  bool owner_ = false;  // whether the handler in context_ is this one's
  bool read_ = false;
};

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_SETTINGS_H
