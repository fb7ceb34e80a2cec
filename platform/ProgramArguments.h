// A program's command-line arguments as UTF-8 texts, whatever the platform hands to main. One
// implementation per platform.
#ifndef QUORLAN_PROGRAM_ARGUMENTS_H
#define QUORLAN_PROGRAM_ARGUMENTS_H

#include <string>
#include <vector>

// All arguments, the program's name first.
std::vector<std::string> ProgramArguments(int argc, char** argv);

#endif  // QUORLAN_PROGRAM_ARGUMENTS_H
