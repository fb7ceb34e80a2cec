// The README's web panel example, compiled with the component so that it stays true.
#include <cstdio>

#include "QuorlanRemote.h"

void RunWithWebPanel(const bool& running, void (*drawFrame)()) {
  QuorlanRemote remote;
  if (remote.Start("127.0.0.1", 0)) {  // this machine only; 0: a free port
    std::printf("Debug variables: %s\n", remote.Url().c_str());
  } else {
    std::fprintf(stderr, "No web panel: %s\n", remote.Error().c_str());
  }
  while (running) {
    remote.Poll();  // the page's changes are applied here, on the variables' thread
    drawFrame();
  }
}  // the destructor stops the server and joins its threads
