// The commands of quorlan-vars that read and edit the stored-value file one name at a time:
// path, list, get, set and reset. Each takes the parsed command line, checked by the caller, and
// the stored file's path, and returns the exit status (ToolStatus.h).
#ifndef QUORLAN_TOOLS_EDIT_COMMANDS_H
#define QUORLAN_TOOLS_EDIT_COMMANDS_H

#include <string>

#include "CommandLine.h"

int RunPath(const CommandLine& line, const std::string& path);
int RunList(const CommandLine& line, const std::string& path);
int RunGet(const CommandLine& line, const std::string& path);
int RunSet(const CommandLine& line, const std::string& path);
int RunReset(const CommandLine& line, const std::string& path);

#endif  // QUORLAN_TOOLS_EDIT_COMMANDS_H
