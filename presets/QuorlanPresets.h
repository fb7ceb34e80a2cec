// Presets: some variables' values kept in a file of their own, to share a tuning or go back to one.
//
//   std::string error;
//   QuorlanWritePreset("fast.xml", QuorlanPresetSelection::kPrefix, "Solver", &error);
//   ...
//   QuorlanPresetResult result = QuorlanApplyPreset("fast.xml", /*save=*/true);
//   if (!result.read) std::fprintf(stderr, "%s\n", result.error.c_str());
//
// A preset is a stored-value file: the root "VEKUtDebugVariables" with one "VEKUtDebugVariable"
// element per variable and the attributes a save writes. So quorlan-vars reads and merges presets,
// and a preset copied in place of the stored-value file is what the next run starts from.
//
// Failures are results, not exceptions: nothing here throws, and memory running out is a failure
// like any other. Paths and names are UTF-8.
//
// Threads: one thread at a time, the thread that uses the library: these read and set the
// registered variables.
#ifndef QUORLAN_PRESETS_H
#define QUORLAN_PRESETS_H

#include <string>
#include <vector>

#include "QuorlanPresetsExport.h"

// Which registered variables a preset holds.
enum class QuorlanPresetSelection {
  kChanged,  // those not at their default
  kAll,
  kPrefix,  // those under a dotted prefix: "Solver" holds "Solver" and "Solver.X", not "SolverX"
};

// Writes the selected variables, in name order, to the file at `path`, whole or not at all: the
// document goes to a temporary file beside it, which then takes its name. `prefix` counts for
// kPrefix only. Returns true when the file was written; otherwise leaves the file at `path` as it
// was and, when `error` is not null, sets it to a message naming the path.
QUORLAN_PRESETS_EXPORT bool QuorlanWritePreset(const std::string& path,
                                               QuorlanPresetSelection selection,
                                               const std::string& prefix, std::string* error);

// What applying a preset did, by variable name, in the order of the file's elements.
struct QuorlanPresetResult {
  bool read = false;  // the file was read and is a stored-value file; else nothing was applied
  std::string error;  // when not read: why, with the path, and the line and column of a parse
  std::vector<std::string> applied;  // set from the preset's Value, or put back to its default
  std::vector<std::string> unknown;  // no variable of that name is registered
  std::vector<std::string> refused;  // its type did not take the Value (or there was none)
};

// Applies the preset at `path` to the registered variables. An element whose IsDefault is "true"
// or "1" puts its variable back to its default (ResetValue), whatever its Value: the variable was
// at its default when the preset was written, and the start-up read skips such an element, so
// that the variable starts at its default too. Any other element sets the Value text with
// TrySetValueString. With `save`, every change is saved and the stored-value file written once,
// at the end, inside one QuorlanSaveBatch (so call it from main or later, as a batch wants);
// without, the values change in memory only. The value of a variable whose name appears more
// than once is set by each element in turn, so the last one wins. When memory runs out part way,
// `read` is false and what was set until then stays set.
QUORLAN_PRESETS_EXPORT QuorlanPresetResult QuorlanApplyPreset(const std::string& path, bool save);

// The directory where presets are kept by default: "presets" in the directory of the
// stored-value file (NOXUserSettingPath), or an empty text when NOXUserSettingPath is unset or
// empty.
QUORLAN_PRESETS_EXPORT std::string QuorlanPresetDirectory();

// The names of the presets in `directory`: the regular files that end with ".xml", without that
// ending, in byte order. Empty when the directory is missing or cannot be read.
QUORLAN_PRESETS_EXPORT std::vector<std::string> QuorlanListPresets(const std::string& directory);

#endif  // QUORLAN_PRESETS_H
