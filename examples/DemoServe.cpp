#include "DemoServe.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "QuorlanHint.h"
#include "QuorlanRemote.h"
#include "VEKUtDebugVariableInt.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
// Set by the thread that waits for a line; read by the loop.
std::atomic<bool> gEnterPressed{false};

extern "C" void OnInterrupt(int) { gInterrupted = 1; }

// Detached: it may still wait for input when Ctrl-C ends the loop, and the process ends around
// it. The end of the input counts as Enter, so that a script that closes it stops the demo.
void WaitForEnter() {
  std::thread([] {
    for (int c = std::getchar(); c != '\n' && c != EOF;) c = std::getchar();
    gEnterPressed = true;
  }).detach();
}

}  // namespace

int DemoServe(int port) {
  // Declared here rather than in the module: it exists only while the page is served.
  VEKUtDebugVariableInt seconds("Demo.Serve.Seconds",
                                "Seconds that quorlan-demo --serve has served the page", 0,
                                __FILE__, __LINE__);
  // The code's to change: the page shows it, and neither the page nor a reset changes it.
  QuorlanSetHint("Demo.Serve.Seconds", QuorlanHint::ReadOnly());
  QuorlanRemote remote;
  if (!remote.Start("127.0.0.1", port)) {
    std::fprintf(stderr, "quorlan-demo: cannot serve the web panel: %s\n", remote.Error().c_str());
    QuorlanClearHint("Demo.Serve.Seconds");
    return 1;
  }
  // Before the URL is printed: whoever reads it may press Ctrl-C at once.
  std::signal(SIGINT, OnInterrupt);
  std::printf("Web panel: %s\nPress Enter or Ctrl-C to stop.\n", remote.Url().c_str());
  std::fflush(stdout);
  WaitForEnter();
  const auto start = std::chrono::steady_clock::now();
  while (gInterrupted == 0 && !gEnterPressed) {
    const auto served = std::chrono::steady_clock::now() - start;
    const int whole =
        static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(served).count());
    // Not saved: the count is the code's, and the page shows it changing.
    if (seconds.GetValue() != whole) seconds.SetValue(whole, false);
    remote.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  std::signal(SIGINT, SIG_DFL);
  remote.Stop();
  QuorlanClearHint("Demo.Serve.Seconds");
  std::printf("Stopped serving.\n");
  return 0;
}
