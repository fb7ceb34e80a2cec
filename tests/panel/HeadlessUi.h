// A Dear ImGui context without a renderer, driven the way Dear ImGui 1.86 takes input: the mouse
// position and buttons and the keys' states are set before a frame, characters are queued. A
// click is a move in one frame, a press in the next and a release in the one after.
#ifndef QUORLAN_TESTS_PANEL_HEADLESS_UI_H
#define QUORLAN_TESTS_PANEL_HEADLESS_UI_H

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QuorlanPanel.h"
#include "QuorlanPanelTestAccess.h"
#include "imgui.h"

class HeadlessUi {
 public:
  explicit HeadlessUi(QuorlanPanel& panel) : panel_(panel) {
    context_ = QuorlanPanelTestAccess::CreateHeadlessContext(ImVec2(900, 640));
    QuorlanPanelTestAccess::RecordItems(panel_);
  }
  ~HeadlessUi() { ImGui::DestroyContext(context_); }
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  // Runs one frame of the panel in a window that fills the display; `between` runs after it, as
  // the application would between two frames.
  void Frame() {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    panel_.ShowDebugVariables();
    ImGui::Render();
    if (between_) between_();
  }
  void SetBetweenFrames(std::function<void()> between) { between_ = std::move(between); }

  // The centre of an item that the last frame drew; fails the test when it drew none.
  ImVec2 Item(const std::string& key) {
    ImVec2 center(-1, -1);
    EXPECT_TRUE(QuorlanPanelTestAccess::ItemCenter(panel_, key, center)) << "no item " << key;
    return center;
  }
  bool Drawn(const std::string& key) {
    ImVec2 ignored;
    return QuorlanPanelTestAccess::ItemCenter(panel_, key, ignored);
  }

  void MoveTo(ImVec2 position) {
    ImGui::GetIO().MousePos = position;
    Frame();
  }
  // A pause first: two presses within Dear ImGui's double-click time would be a double click.
  void Press() {
    ImGui::GetIO().DeltaTime = 1.0f;
    Frame();
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::GetIO().MouseDown[0] = true;
    Frame();
  }
  void Release() {
    ImGui::GetIO().MouseDown[0] = false;
    Frame();
  }
  void Click(const std::string& key) {
    MoveTo(Item(key));
    Press();
    Release();
  }
  // Dear ImGui opens a context menu at the release of the right button.
  void RightClick(const std::string& key) {
    MoveTo(Item(key));
    ImGui::GetIO().MouseDown[1] = true;
    Frame();
    ImGui::GetIO().MouseDown[1] = false;
    Frame();
    Frame();  // a popup takes its place in the frame after it opens
  }
  void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) ImGui::GetIO().AddInputCharacter(*c);
    Frame();
  }
  void Key(ImGuiKey key) {
    ImGui::GetIO().KeysDown[ImGui::GetIO().KeyMap[key]] = true;
    Frame();
    ImGui::GetIO().KeysDown[ImGui::GetIO().KeyMap[key]] = false;
    Frame();
  }

 private:
  QuorlanPanel& panel_;
  ImGuiContext* context_ = nullptr;
  std::function<void()> between_;
};

#endif  // QUORLAN_TESTS_PANEL_HEADLESS_UI_H
