// A running application for the tests of quorlan-vars --live: it declares a few variables, one
// with a range and one read-only, serves them with QuorlanRemote on 127.0.0.1 (port 0: a free
// one), prints its URL and Polls at about 60 frames per second until its standard input closes,
// or for a minute at most, so that a test that never stops it does not leave it behind. A line
// "pause" on its input stops the Polls, as a program busy elsewhere would, until "resume"; it
// answers each with the same word on its output once the loop has taken it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "QuorlanHint.h"
#include "QuorlanRemote.h"
#include "VEKUtDebugVariableDeclare.h"

VEK_DEBUG_VARIABLE(Int, gSteps, "Live.Solver.Steps", "Steps per frame", 10);
VEK_DEBUG_VARIABLE(Double, gRelaxation, "Live.Solver.Relaxation", "Under-relaxation", 0.5);
VEK_DEBUG_VARIABLE(Bool, gShowEdges, "Live.Mesh.ShowEdges", "Draw the edges", false);
VEK_DEBUG_VARIABLE(String, gFolder, "Live.Output.Folder", "Where results go", "dumps");
VEK_DEBUG_VARIABLE(Int, gSeed, "Live.Locked.Seed", "Set by the code alone", 7);

// Set by the thread that reads the input, read by the loop.
std::atomic<bool> gInputClosed{false};
std::atomic<bool> gPaused{false};

void ReadInput() {
  std::string line;
  for (int c; (c = std::getchar()) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (line == "pause" || line == "resume") gPaused = line == "pause";
    line.clear();
  }
  gInputClosed = true;
}

int main() {
  QuorlanSetHint("Live.Solver.Steps", QuorlanHint::Range(1, 100));
  QuorlanSetHint("Live.Locked.Seed", QuorlanHint::ReadOnly());
  QuorlanRemote remote;
  if (!remote.Start("127.0.0.1", 0)) {
    std::fprintf(stderr, "live_application: %s\n", remote.Error().c_str());
    return 1;
  }
  std::printf("%s\n", remote.Url().c_str());
  std::fflush(stdout);
  // Detached: at the time limit it may still wait for input, and the process ends around it.
  std::thread(ReadInput).detach();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool paused = false;
  while (!gInputClosed && std::chrono::steady_clock::now() < limit) {
    if (paused != gPaused) {
      paused = gPaused;
      std::printf("%s\n", paused ? "pause" : "resume");
      std::fflush(stdout);
    }
    if (!paused) remote.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  remote.Stop();
  return 0;
}
