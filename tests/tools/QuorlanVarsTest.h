// The fixture of the quorlan-vars tests: the tool in a real child process, inside a fresh
// settings directory, with the library's probe program beside it.
#ifndef QUORLAN_TESTS_TOOLS_QUORLAN_VARS_TEST_H
#define QUORLAN_TESTS_TOOLS_QUORLAN_VARS_TEST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProbeTest.h"
#include "support/StoredFile.h"

struct ToolResult {
  int exitCode = -1;
  std::string output;
  std::string error;
};

inline std::string Element(const std::string& name, const std::string& value,
                           const std::string& isDefault) {
  return StoredElement("Name=\"" + name + "\" ToolTip=\"tip " + name + "\" Value=\"" + value +
                       "\" IsDefault=\"" + isDefault + "\" File=\"f.cpp\" Line=\"7\"");
}

class QuorlanVarsTest : public ProbeTest {
 protected:
  // The child inherits this process's standard error, so capturing it here catches the tool's.
  ToolResult Vars(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), QUORLAN_VARS_PATH);
    ::testing::internal::CaptureStderr();
    ChildResult child = RunChild(arguments);
    ToolResult result{child.exitCode, child.output, ::testing::internal::GetCapturedStderr()};
    return result;
  }

  // Runs the tool and checks that it succeeded silently on standard error; gives its output.
  std::string Succeed(const std::vector<std::string>& arguments) {
    ToolResult result = Vars(arguments);
    EXPECT_EQ(0, result.exitCode) << result.error;
    EXPECT_EQ("", result.error);
    return result.output;
  }

  // Runs the tool and checks that it failed with `exitCode` and one line on standard error;
  // gives that line.
  std::string Fail(const std::vector<std::string>& arguments, int exitCode) {
    ToolResult result = Vars(arguments);
    std::string shown;
    for (const std::string& a : arguments) shown += " '" + a + "'";
    EXPECT_EQ(exitCode, result.exitCode) << shown;
    EXPECT_EQ("", result.output) << shown;
    EXPECT_EQ(0u, result.error.rfind("quorlan-vars: ", 0)) << shown << ": " << result.error;
    EXPECT_EQ(result.error.size() - 1, result.error.find('\n')) << shown << ": " << result.error;
    return result.error;
  }

  std::string FileText(const char* name = "VEKUtDebugVariables.xml") const {
    return File(name).u8string();
  }
};

#endif  // QUORLAN_TESTS_TOOLS_QUORLAN_VARS_TEST_H
