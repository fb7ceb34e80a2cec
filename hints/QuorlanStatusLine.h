// The panels' status line: where the values are kept and what the last save did, in words, from
// the library's storage status. The Dear ImGui panel and the web panel show the same line.
#ifndef QUORLAN_STATUS_LINE_H
#define QUORLAN_STATUS_LINE_H

#include <cstdint>
#include <string>

#include "QuorlanStorageStatus.h"

// The line for `status` at `now`, in seconds since 1970 as `status.writtenAt` counts them: e.g.
// "Saved to .../VEKUtDebugVariables.xml 2 s ago" or "Not saved: /home/me/.config/app does not
// exist". Paths are shortened to their last part; QuorlanStatusPath gives the whole one for a
// tooltip.
std::string QuorlanStatusLine(const QuorlanStorageStatus& status, std::int64_t now);

// The path that the line names, in full, or an empty text when it names none.
std::string QuorlanStatusPath(const QuorlanStorageStatus& status);

#endif  // QUORLAN_STATUS_LINE_H
