// quorlan-demo --serve: the demonstration's variables in a browser, through the web panel.
#ifndef QUORLAN_EXAMPLES_DEMO_SERVE_H
#define QUORLAN_EXAMPLES_DEMO_SERVE_H

// Serves the web panel on 127.0.0.1 at `port` (0: a free one), prints "Web panel: URL" and polls
// at 60 frames per second until Enter, the end of the input or Ctrl-C. Meanwhile a variable of
// its own, Demo.Serve.Seconds, counts the seconds served, so that the page shows a value that
// code changes. Returns the exit status: 1 when the port cannot be bound.
int DemoServe(int port);

#endif  // QUORLAN_EXAMPLES_DEMO_SERVE_H
