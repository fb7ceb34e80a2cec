// A fixture that runs the probe program (tests/support/variable_probe.cpp) in a fresh process,
// inside a fresh settings directory with the development stage on.
#ifndef QUORLAN_TESTS_PROBE_TEST_H
#define QUORLAN_TESTS_PROBE_TEST_H

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SettingsDirectory.h"

class ProbeTest : public SettingsDirectory {
 protected:
  // What the probe printed for these steps; fails the test unless it exits with 0.
  std::string Probe(std::vector<std::string> steps) {
    steps.insert(steps.begin(), QUORLAN_PROBE_PATH);
    ChildResult result = RunChild(steps);
    EXPECT_EQ(0, result.exitCode) << result.output;
    return result.output;
  }
};

#endif  // QUORLAN_TESTS_PROBE_TEST_H
