// How a quorlan-vars command ends: its exit status, and a failure as one line on standard error.
// Also the reading and writing of a stored-value file with the statuses and messages that every
// command gives for them.
#ifndef QUORLAN_TOOLS_TOOL_STATUS_H
#define QUORLAN_TOOLS_TOOL_STATUS_H

#include <string>
#include <vector>

#include "StoredValueFile.h"

// 0 on success, 1 when the file or a name is not found, 2 for everything else. diff follows
// diff(1) instead: 0 same, 1 different, 2 trouble.
enum ExitStatus { kSuccess = 0, kNotFound = 1, kFailure = 2 };

// Prints "quorlan-vars: MESSAGE" on standard error, on one line (line breaks become spaces), so
// that scripts can show it as it is. Returns `status`.
int Fail(int status, const std::string& message);

// Reads the stored-value file at `path` into `elements`. A missing file is an empty one when
// `missingIsEmpty`, else kNotFound; a file that cannot be read or parsed is kFailure. Either
// failure is reported with what to do next.
int Load(const std::string& path, bool missingIsEmpty, std::vector<StoredElement>& elements);

// Writes `elements` to `path`, atomically; kFailure, reported, when that fails.
int Store(const std::string& path, const std::vector<StoredElement>& elements);

#endif  // QUORLAN_TOOLS_TOOL_STATUS_H
