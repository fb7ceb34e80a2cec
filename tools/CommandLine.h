// The command line of quorlan-vars: COMMAND [OPERAND...] with the options --file F (or
// --file=F), --live URL, --type T, --prefix P, --output F (or -o F), --raw, --testing, --all,
// --changed, --add, --version and --help (or -h) anywhere after the program name; "--" ends the
// options, so that a value may start with "--". Which command accepts what is checked by the
// caller.
#ifndef QUORLAN_TOOLS_COMMAND_LINE_H
#define QUORLAN_TOOLS_COMMAND_LINE_H

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::optional<std::string> command;
  std::vector<std::string> operands;  // the words after the command, in order
  std::optional<std::string> file;
  std::optional<std::string> live;  // the running application's URL, as it printed it
  std::optional<std::string> type;  // as given; checked by the caller
  std::optional<std::string> prefix;
  std::optional<std::string> output;
  bool testing = false;
  bool all = false;
  bool changed = false;
  bool add = false;
  bool raw = false;
  bool help = false;
  bool version = false;
};

// Fills `line` from argv[1..argc-1]. Returns an empty text, or a one-line description of what
// is wrong (an unknown option, an option that takes a word without one or given twice).
std::string ParseCommandLine(int argc, const char* const* argv, CommandLine& line);

#endif  // QUORLAN_TOOLS_COMMAND_LINE_H
