// The commands of quorlan-vars on a running application, `--live URL`: list, get, set and reset
// through the API of its web panel, with the output and the exit statuses that the same commands
// give on a file. Built only with cpp-httplib and nlohmann-json.
#ifndef QUORLAN_TOOLS_LIVE_COMMANDS_H
#define QUORLAN_TOOLS_LIVE_COMMANDS_H

#include "CommandLine.h"

// Runs `line`, whose command and options the caller checked, against the application at
// `line.live`. Returns the exit status (ToolStatus.h): a URL that cannot be used, an application
// that cannot be reached or does not answer in time, and a refused change are kFailure; an
// unknown name is kNotFound.
int RunLive(const CommandLine& line);

#endif  // QUORLAN_TOOLS_LIVE_COMMANDS_H
