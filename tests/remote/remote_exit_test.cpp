// The web panel of a program that exits while it serves stops with it: no thread keeps the
// process alive or ends it badly.
#include <gtest/gtest.h>

#include <chrono>

#include "support/ChildProcess.h"

namespace {

TEST(RemoteExitTest, AStaticWebPanelStopsAtExit) {
  const auto start = std::chrono::steady_clock::now();
  const ChildResult child = RunChild({QUORLAN_REMOTE_EXIT_CHILD});
  EXPECT_EQ(0, child.exitCode);
  EXPECT_EQ("serving\n", child.output);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
