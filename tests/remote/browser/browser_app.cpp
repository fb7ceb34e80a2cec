// The application that the browser test drives: a few variables of each type with hints, the web
// panel on 127.0.0.1 (read-only with --read-only), and a frame loop at about 60 frames a second. It
// prints the page's URL as its first line, then takes commands on standard input, applied by the
// loop on its own thread:
//   set NAME VALUE   sets the variable with its typed setter and a save, as code would
//   dump             prints "value NAME TEXT" per variable, then "writes N" and "end"
//   pause MS         stops calling Poll for MS milliseconds
//   declare NAME     declares an int variable NAME, as a module loaded later would
// Each frame looks for the stored-value file and removes it, so that `writes` counts the frames
// that wrote it, as the panel's tests count them. It ends when standard input closes.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "QuorlanHint.h"
#include "QuorlanRemote.h"
#include "QuorlanStorageStatus.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/ColourVariable.h"
#include "support/StoredFile.h"

namespace {

VEKUtDebugVariableInt gSteps("Solver.Steps", "Steps per frame", 10, "solver.cpp", 12);
VEKUtDebugVariableDouble gRelaxation("Solver.Relaxation", "Weight of each new step", 0.5,
                                     "solver.cpp", 13);
VEKUtDebugVariableDouble gTolerance("Solver.Tolerance", "When the solver stops", 1e-6, "solver.cpp",
                                    14);
VEKUtDebugVariableString gMethod("Solver.Method", "How each step is solved", "jacobi", "solver.cpp",
                                 15);
VEKUtDebugVariableBool gShowEdges("Mesh.ShowEdges", "Draw the edges of the mesh", false, "mesh.cpp",
                                  20);
VEKUtDebugVariableInt gMode("Mesh.Mode", "What of the mesh is drawn", 0, "mesh.cpp", 21);
VEKUtDebugVariableInt gRefinement("Mesh.Refinement", "Subdivisions per edge", 2, "mesh.cpp", 22);
VEKUtDebugVariableString gTitle("View.Title", "The window's title", "Quorlan", "view.cpp", 30);
VEKUtDebugVariableString gBackground("View.Background", "Clear colour", "#1e2a38", "view.cpp", 31);
VEKUtDebugVariableString gCamera("View.Camera", "Eye position", "0, 1.5, -4", "view.cpp", 32);
ColourVariable gTint("View.Tint", "#808080", "view.cpp", 33);  // a class of the application's own
VEKUtDebugVariableString gBuild("App.Build", "The build's name", "release", "app.cpp", 40);

void SetHints() {
  QuorlanSetHint("Solver.Steps", QuorlanHint::Range(1, 100));
  QuorlanSetHint("Solver.Relaxation", QuorlanHint::Range(0, 1));
  QuorlanSetHint("Solver.Method", QuorlanHint::TextChoices({"jacobi", "gauss-seidel", "sor"}));
  QuorlanSetHint("Mesh.Mode", QuorlanHint::IntChoices({{0, "points"}, {1, "edges"}, {2, "faces"}}));
  QuorlanSetHint("View.Background", QuorlanHint::Color());
  QuorlanSetHint("View.Camera", QuorlanHint::Vector(3, 0.05));
  QuorlanSetHint("App.Build", QuorlanHint::ReadOnly());
}

// Lines from standard input, read on a thread of their own that touches no variable.
class Commands {
 public:
  Commands() : reader_([this] { Read(); }) { reader_.detach(); }
  bool Next(std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (lines_.empty()) return false;
    line = lines_.front();
    lines_.pop_front();
    return true;
  }
  bool Closed() const { return closed_; }

 private:
  void Read() {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    }
    closed_ = true;
  }
  std::mutex mutex_;
  std::deque<std::string> lines_;
  std::atomic<bool> closed_{false};
  std::thread reader_;
};

bool SetTyped(const std::string& name, const std::string& value) {
  VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(name.c_str());
  if (variable == nullptr) return false;
  if (VEKUtDebugVariableBool* flag = variable->ToDbgBool()) {
    flag->SetValue(value == "true", true);
  } else if (VEKUtDebugVariableInt* number = variable->ToDbgInt()) {
    number->SetValue(std::atoi(value.c_str()), true);
  } else if (VEKUtDebugVariableDouble* real = variable->ToDbgDouble()) {
    real->SetValue(std::strtod(value.c_str(), nullptr), true);
  } else if (VEKUtDebugVariableString* text = variable->ToDbgString()) {
    text->SetValue(value.c_str(), true);
  } else {
    return false;
  }
  return true;
}

void Dump(int writes) {
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  for (int i = 1; i <= all.Size(); ++i) {  // the list counts from 1
    std::printf("value %s %s\n", all[i]->GetName().ConvertToChar(),
                all[i]->GetValueString().ConvertToChar());
  }
  std::printf("writes %d\nend\n", writes);
  std::fflush(stdout);
}

// Whether the frame wrote the stored-value file; it is removed for the next frame.
bool Wrote() {
  QuorlanStorageStatus status = QuorlanGetStorageStatus();
  if (status.location != QuorlanStorageLocation::kFile) return false;
  std::filesystem::path file(status.file.ConvertToChar());
  if (!ReadStoredFile(file).wellFormed) return false;
  std::filesystem::remove(file);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SetHints();
  QuorlanRemote remote;
  QuorlanRemoteOptions options;
  options.readOnly = argc > 1 && std::string(argv[1]) == "--read-only";
  if (!remote.Start("127.0.0.1", 0, options)) {
    std::fprintf(stderr, "browser_app: %s\n", remote.Error().c_str());
    return 1;
  }
  std::printf("%s\n", remote.Url().c_str());
  std::fflush(stdout);
  Commands commands;
  std::vector<std::unique_ptr<VEKUtDebugVariableInt>> declared;
  int writes = 0;
  auto pausedUntil = std::chrono::steady_clock::now();
  while (!commands.Closed()) {
    std::string line;
    while (commands.Next(line)) {
      std::istringstream words(line);
      std::string command, name, value;
      words >> command >> name;
      std::getline(words >> std::ws, value);
      if (command == "set" && !SetTyped(name, value)) std::printf("no %s\n", name.c_str());
      if (command == "declare") {
        declared.push_back(std::make_unique<VEKUtDebugVariableInt>(
            name.c_str(), "Declared by a module loaded later", 0, "app.cpp", 1));
      }
      if (command == "pause") {
        pausedUntil =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(name.c_str()));
      }
      if (Wrote()) ++writes;
      if (command == "dump") Dump(writes);
    }
    if (std::chrono::steady_clock::now() >= pausedUntil) remote.Poll();
    if (Wrote()) ++writes;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  remote.Stop();
  return 0;
}
