// Starts the web panel on a free port of this machine, polls once and stops it.
#include <cstdio>

#include "QuorlanRemote.h"
#include "VEKUtDebugVariableInt.h"

static VEKUtDebugVariableInt gSteps("Consumer.Steps", "Steps", 3, __FILE__, __LINE__);

int main() {
  QuorlanRemote remote;
  if (!remote.Start("127.0.0.1", 0)) {
    std::printf("not started: %s\n", remote.Error().c_str());
    return 1;
  }
  remote.Poll();
  const bool serving = remote.Url().rfind("http://127.0.0.1:", 0) == 0;
  remote.Stop();
  std::printf("%s\n", serving && remote.Url().empty() ? "served and stopped" : "wrong URL");
  return 0;
}
