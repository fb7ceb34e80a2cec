// Presets: stored-value files that hold some variables' values, to share a tuning or go back to
// one. A preset is itself a stored-value file, so these work on elements as the file holds them.
#ifndef QUORLAN_TOOLS_PRESETS_H
#define QUORLAN_TOOLS_PRESETS_H

#include <string>

// Whether `name` lies under the dotted `prefix`: it is the prefix itself, or it continues it
// after a dot ("Solver" holds "Solver" and "Solver.MaxIterations", not "SolverX"). A prefix
// that ends with a dot holds what continues it.
bool IsUnderPrefix(const std::string& name, const std::string& prefix);

#endif  // QUORLAN_TOOLS_PRESETS_H
