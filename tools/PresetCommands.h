// The preset commands of quorlan-vars: export writes a preset from the stored-value file, apply
// merges one into it, diff compares two files. Each takes the parsed command line, checked by the
// caller, and the stored file's path, and returns the exit status (ToolStatus.h).
#ifndef QUORLAN_TOOLS_PRESET_COMMANDS_H
#define QUORLAN_TOOLS_PRESET_COMMANDS_H

#include <string>

#include "CommandLine.h"

int RunExport(const CommandLine& line, const std::string& path);
int RunApply(const CommandLine& line, const std::string& path);
// Takes no stored file: its operands name the files; `path` is unused.
int RunDiff(const CommandLine& line, const std::string& path);

#endif  // QUORLAN_TOOLS_PRESET_COMMANDS_H
