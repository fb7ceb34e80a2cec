// The one file of the panel that includes imgui_internal.h. Dear ImGui 1.86 has no public way to
// add a section to its settings file: the handler goes into the context's list and the panel
// learns of the context's end through a hook, both declared there. Built against the
// application's own Dear ImGui like every other file of the panel, it sees that copy's layout.
#include "QuorlanPanelSettings.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "imgui.h"
#include "imgui_internal.h"

#if IMGUI_VERSION_NUM < 18600
#error "the panel keeps its settings through the handler and hook of Dear ImGui 1.86 and later"
#endif

namespace QuorlanPanelInternal {

namespace {

const char kTypeName[] = "QuorlanPanel";
const char kEntryName[] = "Panel";

Settings* SettingsOf(ImGuiSettingsHandler* handler) {
  return static_cast<Settings*>(handler->UserData);
}

void* OpenEntry(ImGuiContext*, ImGuiSettingsHandler* handler, const char* name) {
  if (std::strcmp(name, kEntryName) != 0) return nullptr;
  SettingsOf(handler)->Open();
  return handler->UserData;
}

void ReadEntryLine(ImGuiContext*, ImGuiSettingsHandler* handler, void*, const char* line) {
  SettingsOf(handler)->ReadLine(line);
}

void WriteEntry(ImGuiContext*, ImGuiSettingsHandler* handler, ImGuiTextBuffer* out) {
  SettingsOf(handler)->Write(*out);
}

void ForgetContext(ImGuiContext*, ImGuiContextHook* hook) {
  static_cast<Settings*>(hook->UserData)->Forget();
}

}  // namespace

Settings::~Settings() { Detach(); }

void Settings::Attach() {
  ImGuiContext* context = ImGui::GetCurrentContext();
  if (context == nullptr || context == context_) return;
  Detach();
  context_ = context;
  ImGuiContextHook hook;
  hook.Type = ImGuiContextHookType_Shutdown;
  hook.Callback = ForgetContext;
  hook.UserData = this;
  hook_ = ImGui::AddContextHook(context, &hook);
  owner_ = ImGui::FindSettingsHandler(kTypeName) == nullptr;
  if (!owner_) return;  // another panel keeps its state in this context
  ImGuiSettingsHandler handler;
  handler.TypeName = kTypeName;
  handler.TypeHash = ImHashStr(kTypeName);
  handler.ReadOpenFn = OpenEntry;
  handler.ReadLineFn = ReadEntryLine;
  handler.WriteAllFn = WriteEntry;
  handler.UserData = this;
  context->SettingsHandlers.push_back(handler);
  // The file is read in the first NewFrame, which is often before the panel is first drawn.
  if (context->SettingsLoaded && context->IO.IniFilename != nullptr) {
    ReadFile(context->IO.IniFilename);
  }
}

void Settings::Detach() {
  auto* context = static_cast<ImGuiContext*>(context_);
  if (context == nullptr) return;
  ImGui::RemoveContextHook(context, hook_);
  ImVector<ImGuiSettingsHandler>& handlers = context->SettingsHandlers;
  for (int i = 0; owner_ && i < handlers.Size; ++i) {
    if (handlers[i].UserData == this) {
      handlers.erase(handlers.Data + i);
      break;
    }
  }
  Forget();
}

void Settings::Forget() {
  context_ = nullptr;
  owner_ = false;
}

void Settings::MarkDirty() {
  if (owner_ && context_ == ImGui::GetCurrentContext()) ImGui::MarkIniSettingsDirty();
}

bool Settings::TakeRead() {
  bool read = read_;
  read_ = false;
  return read;
}

// The section replaces what the panel held: a pin removed in the file is removed here too.
void Settings::Open() {
  state_.pins->clear();
  state_.openGroups->clear();
  read_ = true;
}

void Settings::ReadLine(const char* line) {
  const char* equals = std::strchr(line, '=');
  if (equals == nullptr) return;
  std::string key(line, equals);
  const char* value = equals + 1;
  if (key == "Pin") state_.pins->insert(value);
  if (key == "Open") state_.openGroups->insert(value);
  if (key == "Tree") state_.options->treeView = std::atoi(value) != 0;
  if (key == "ChangedOnly") state_.options->changedOnly = std::atoi(value) != 0;
}

void Settings::Write(ImGuiTextBuffer& out) const {
  out.appendf("[%s][%s]\n", kTypeName, kEntryName);
  out.appendf("Tree=%d\nChangedOnly=%d\n", state_.options->treeView ? 1 : 0,
              state_.options->changedOnly ? 1 : 0);
  for (const std::string& path : *state_.openGroups) out.appendf("Open=%s\n", path.c_str());
  for (const std::string& name : *state_.pins) out.appendf("Pin=%s\n", name.c_str());
  out.append("\n");
}

// The panel's own section alone, with Dear ImGui's syntax: "[Type][Name]" and then its lines.
void Settings::ReadFile(const char* path) {
  std::ifstream file(path);
  const std::string header = std::string("[") + kTypeName + "][" + kEntryName + "]";
  bool inside = false;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inside = line == header;
      if (inside) Open();
    } else if (inside && !line.empty()) {
      ReadLine(line.c_str());
    }
  }
}

}  // namespace QuorlanPanelInternal
