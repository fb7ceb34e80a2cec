// The fixture of the panel's tests: a few variables of each type, the panel in a headless Dear
// ImGui context driven with real input, and the stored-value file looked at and removed after
// every frame, so that `writes_` counts the frames that wrote it.
#ifndef QUORLAN_TESTS_PANEL_PANEL_TEST_H
#define QUORLAN_TESTS_PANEL_PANEL_TEST_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HeadlessUi.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/SettingsDirectory.h"
#include "support/StoredFile.h"

class PanelTest : public SettingsDirectory {
 protected:
  void SetUp() override {
    SettingsDirectory::SetUp();
    panel_.options.treeView = false;
    ui_.SetBetweenFrames([this] {
      StoredFile file = ReadStoredFile(File());
      if (!file.wellFormed) return;
      ++writes_;
      last_ = file;
      std::filesystem::remove(File());
    });
    ui_.Frame();
  }

  // The hints are the program's one table: each test starts without the last one's.
  void TearDown() override {
    QuorlanClearAllHints();
    SettingsDirectory::TearDown();
  }

  // Presses on an item, drags by `dx` pixels over a few frames and releases. Returns how many
  // frames before the release wrote the file.
  int Drag(const std::string& key, float dx) {
    ui_.MoveTo(ui_.Item(key));
    ui_.Press();
    ImVec2 start = ImGui::GetIO().MousePos;
    for (int step = 1; step <= 5; ++step) ui_.MoveTo(ImVec2(start.x + dx * step / 5, start.y));
    int before = writes_;
    ui_.Release();
    return before;
  }

  VEKUtDebugVariableBool flag_{"Panel.Flag", "A switch", false, "panel.cpp", 1};
  VEKUtDebugVariableInt count_{"Panel.Count", "A number", 5, "panel.cpp", 2};
  VEKUtDebugVariableDouble scale_{"Panel.Scale", "A factor", 1.5, "panel.cpp", 3};
  VEKUtDebugVariableString label_{"Panel.Label", "A text", "abc", "panel.cpp", 4};
  VEKUtDebugVariableInt other_{"Solver.Steps", "Steps of the solver", 3, "solver.cpp", 5};
  QuorlanPanel panel_;
  HeadlessUi ui_{panel_};
  int writes_ = 0;
  StoredFile last_;
};

#endif  // QUORLAN_TESTS_PANEL_PANEL_TEST_H
