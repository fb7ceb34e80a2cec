// The panel's status line: where the values are kept and what the last save did, in words, from
// the library's storage status.
#ifndef QUORLAN_PANEL_STATUS_H
#define QUORLAN_PANEL_STATUS_H

#include <cstdint>
#include <string>

#include "QuorlanStorageStatus.h"

namespace QuorlanPanelInternal {

// The line for `status` at `now`, in seconds since 1970 as `status.writtenAt` counts them: e.g.
// "Saved to .../VEKUtDebugVariables.xml 2 s ago" or "Not saved: /home/me/.config/app does not
// exist". Paths are shortened to their last part; FullPath gives the whole one for a tooltip.
std::string StatusLine(const QuorlanStorageStatus& status, std::int64_t now);

// The path that the line names, in full, or an empty text when it names none.
std::string FullPath(const QuorlanStorageStatus& status);

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_STATUS_H
