// Frame times of the Dear ImGui panel, headless: N variables of all four types, a context with a
// display and a font atlas and no renderer. Each case runs the panel for some frames and reports
// the median CPU time of this thread for a whole frame (NewFrame, the panel, Render).
//
//   bench_panel FRAMES N...     writes a Markdown section with a table to standard output
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuorlanPanel.h"
#include "QuorlanPanelTestAccess.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "imgui.h"

namespace {

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// N variables in groups of 100: "G042.V04217".
std::vector<std::unique_ptr<VEKUtDebugVariable>> Declare(int n) {
  std::vector<std::unique_ptr<VEKUtDebugVariable>> variables;
  for (int i = 0; i < n; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "G%03d.V%05d", i / 100, i);
    switch (i % 4) {
      case 0:
        variables.push_back(
            std::make_unique<VEKUtDebugVariableBool>(name, "a switch", false, "bench.cpp", i));
        break;
      case 1:
        variables.push_back(
            std::make_unique<VEKUtDebugVariableInt>(name, "a count", i, "bench.cpp", i));
        break;
      case 2:
        variables.push_back(
            std::make_unique<VEKUtDebugVariableDouble>(name, "a factor", 0.5, "bench.cpp", i));
        break;
      default:
        variables.push_back(
            std::make_unique<VEKUtDebugVariableString>(name, "a text", "abc", "bench.cpp", i));
    }
  }
  return variables;
}

// In a window of the case's own, whose table keeps a sort of its own.
void DrawFrame(QuorlanPanel& panel, const char* title) {
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  panel.ShowDebugVariables(nullptr, title);
  ImGui::Render();
}

// The median frame time over `frames` frames after a few to settle; `before` runs ahead of each,
// inside the time measured when `timed`.
double Measure(QuorlanPanel& panel, const char* title, int frames,
               const std::function<void(int)>& before, bool timed) {
  std::vector<double> times;
  for (int frame = 0; frame < frames + 5; ++frame) {
    double start = ThreadMilliseconds();
    before(frame);
    if (!timed) start = ThreadMilliseconds();
    DrawFrame(panel, title);
    if (frame >= 5) times.push_back(ThreadMilliseconds() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// 10000 as "10,000", as the rest of the report writes numbers.
std::string Grouped(int n) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  return digits;
}

// One variable in 100 pinned, and the rows sorted changed first, the order that reads every
// shown value in each frame, set with a click on the Value header as a user would.
void PinAndSort(QuorlanPanel& panel, const char* title, int n) {
  char name[32];
  for (int i = 0; i < n; i += 100) {
    std::snprintf(name, sizeof name, "G%03d.V%05d", i / 100, i);
    panel.SetPinned(name, true);
  }
  QuorlanPanelTestAccess::RecordItems(panel);
  DrawFrame(panel, title);
  DrawFrame(panel, title);
  ImVec2 header;
  if (!QuorlanPanelTestAccess::ItemCenter(panel, "header:Value", header)) std::abort();
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = header;
  DrawFrame(panel, title);
  io.MouseDown[0] = true;
  DrawFrame(panel, title);
  io.MouseDown[0] = false;
  DrawFrame(panel, title);
  io.MousePos = ImVec2(-1, -1);
  QuorlanPanelTestAccess::StopRecording(panel);
}

// The variables of the size measured, for the cases that change values from code.
std::vector<std::unique_ptr<VEKUtDebugVariable>>* gVariables = nullptr;

// `count` ints, spread over the list, set from code ahead of the frame, as a program that
// changes a few values in every frame does; each is a highlight that the panel keeps and fades.
void ChangeFromCode(int frame, int count) {
  int n = static_cast<int>(gVariables->size());
  int stride = std::max(4, n / count / 4 * 4);
  for (int i = 1, changed = 0; i < n && changed < count; i += stride, ++changed) {
    (*gVariables)[i]->ToDbgInt()->SetValue(frame, false);
  }
}

struct Case {
  const char* title;
  double limit;
  std::function<void(QuorlanPanel&, int)> before;
  bool pinAndSort = false;
  bool timesBefore = false;  // the changes from code count, and what the panel does as they come
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_panel FRAMES N...\n");
    return 2;
  }
  int frames = std::atoi(argv[1]);
  const Case cases[] = {
      {"flat, no filter, steady", 0.5,
       [](QuorlanPanel& p, int) {
         p.options.treeView = false;
         p.SetFilter("");
       }},
      {"flat, filter \"count\" (a quarter of the rows), steady", 0.5,
       [](QuorlanPanel& p, int) {
         p.options.treeView = false;
         p.SetFilter("count");
       }},
      {"tree, groups closed, steady", 0.5,
       [](QuorlanPanel& p, int) {
         p.options.treeView = true;
         p.SetFilter("");
       }},
      {"flat, filter changes in every frame", 5.0,
       [](QuorlanPanel& p, int frame) {
         p.options.treeView = false;
         p.SetFilter(frame % 2 == 0 ? "count" : "factor");
       }},
      {"flat, pins and sorting (changed first), steady", 0.5,
       [](QuorlanPanel& p, int) {
         p.options.treeView = false;
         p.SetFilter("");
       },
       true},
      {"tree, groups open, pins and sorting (changed first), steady", 0.5,
       [](QuorlanPanel& p, int frame) {
         p.options.treeView = true;
         p.SetFilter("");
         if (frame == 0) p.SetAllGroupsOpen(true);
       },
       true},
      {"flat, 100 values set by code, the sets timed too", 0.5,
       [](QuorlanPanel& p, int frame) {
         p.options.treeView = false;
         p.SetFilter("");
         ChangeFromCode(frame, 100);
       },
       false, true},
      {"flat, every int set by code, the sets timed too", 5.0,
       [](QuorlanPanel& p, int frame) {
         p.options.treeView = false;
         p.SetFilter("");
         ChangeFromCode(frame, static_cast<int>(gVariables->size()) / 4);
       },
       false, true},
  };

  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  std::vector<std::vector<double>> results;
  for (int n : sizes) {
    auto variables = Declare(n);
    gVariables = &variables;
    ImGuiContext* context = QuorlanPanelTestAccess::CreateHeadlessContext(ImVec2(1280, 800));
    std::vector<double> row;
    for (const Case& c : cases) {
      QuorlanPanel panel;
      if (c.pinAndSort) PinAndSort(panel, c.title, n);
      row.push_back(Measure(
          panel, c.title, frames, [&](int frame) { c.before(panel, frame); }, c.timesBefore));
    }
    ImGui::DestroyContext(context);
    results.push_back(row);
  }

  std::printf("## Debug variable panel\n\n");
  std::printf(
      "CPU time of one headless Dear ImGui frame with the panel filling a 1280 x 800 display "
      "(NewFrame, the panel, Render; no renderer), median of %d frames, for N variables of all "
      "four types in groups of 100, one in 100 pinned where pins count. The panel lists the "
      "registry in every frame.\n\n",
      frames);
  std::printf("| Frame (ms) | Target |");
  for (int n : sizes) std::printf(" N = %s |", Grouped(n).c_str());
  std::printf("\n|---|---|");
  for (size_t i = 0; i < sizes.size(); ++i) std::printf("---|");
  std::printf("\n");
  for (size_t c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
    std::printf("| %s | ≤ %g |", cases[c].title, cases[c].limit);
    for (size_t i = 0; i < sizes.size(); ++i) std::printf(" %.3f |", results[i][c]);
    std::printf("\n");
  }
  std::printf("\nMeasured by `scripts/bench.sh` (`bench_panel`).\n");
  return 0;
}
