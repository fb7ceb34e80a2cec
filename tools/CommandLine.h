// The command line of quorlan-vars: COMMAND [OPERAND...] with the options --file F (or
// --file=F), --testing, --all and --help anywhere after the program name; "--" ends the options,
// so that a value may start with "--". Which command accepts what is checked by the caller.
#ifndef QUORLAN_TOOLS_COMMAND_LINE_H
#define QUORLAN_TOOLS_COMMAND_LINE_H

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::optional<std::string> command;
  std::vector<std::string> operands;  // the words after the command, in order
  std::optional<std::string> file;
  bool testing = false;
  bool all = false;
  bool help = false;
};

// Fills `line` from argv[1..argc-1]. Returns an empty text, or a one-line description of what
// is wrong (an unknown option, --file without a name or given twice).
std::string ParseCommandLine(int argc, const char* const* argv, CommandLine& line);

#endif  // QUORLAN_TOOLS_COMMAND_LINE_H
