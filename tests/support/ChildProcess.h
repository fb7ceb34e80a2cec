// Runs a program in a child process with this process's environment and collects what it
// prints on standard output. One implementation per platform.
#ifndef QUORLAN_TESTS_CHILD_PROCESS_H
#define QUORLAN_TESTS_CHILD_PROCESS_H

#include <string>
#include <vector>

struct ChildResult {
  int exitCode = -1;  // -1 when the program could not be run or did not exit normally
  std::string output;
};

// `arguments[0]` is the program's path.
ChildResult RunChild(const std::vector<std::string>& arguments);

#endif  // QUORLAN_TESTS_CHILD_PROCESS_H
