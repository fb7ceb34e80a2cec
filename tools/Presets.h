// Presets: stored-value files that hold some variables' values, to share a tuning or go back to
// one. A preset is itself a stored-value file, so these work on elements as the file holds them.
#ifndef QUORLAN_TOOLS_PRESETS_H
#define QUORLAN_TOOLS_PRESETS_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StoredValueFile.h"

// Whether `name` lies under the dotted `prefix`: it is the prefix itself, or it continues it
// after a dot ("Solver" holds "Solver" and "Solver.MaxIterations", not "SolverX"). A prefix
// that ends with a dot holds what continues it.
bool IsUnderPrefix(const std::string& name, const std::string& prefix);

// What the library takes from a file, by name: the Value of the last element of that name not
// marked default, or nothing when every element of that name is marked default (the variable
// starts at its declared default). Names in byte order.
using StartValues = std::map<std::string, std::optional<std::string>>;
StartValues ReadStartValues(const std::vector<StoredElement>& elements);

// A name whose start value a merge changed, or that it added.
struct StartChange {
  std::string name;
  std::optional<std::string> before;  // nothing: at its default, or `added`
  std::optional<std::string> after;
  bool added = false;
};

// A start value as the tool shows it on one line: the value with its control characters escaped
// as `list` escapes them, or "(default)".
std::string ShownStartValue(const std::optional<std::string>& value);

// The outcome of merging a preset into a stored file.
struct Merge {
  std::vector<std::string> unknown;  // preset names the file does not hold, in preset order
  std::vector<StartChange> changes;  // in preset order, each name once
  size_t names = 0;                  // the preset's names, each counted once
  bool modified = false;             // whether any element's text changed
};

// Copies Value and IsDefault of each preset element to every element of `stored` of its name
// ("true" or "false" as a save writes it), in preset order, so that of several preset elements
// of one name the last wins, as when the library reads the preset. A name `stored` does not
// hold is appended, with the preset element's other attributes, when `add`; otherwise it is
// listed in `unknown` and `stored` is left as it was.
Merge MergePreset(const std::vector<StoredElement>& preset, bool add,
                  std::vector<StoredElement>& stored);

// One line per name whose start value differs between `a` and `b`, in byte order of the names,
// without line ends: "only in A: NAME=VALUE", "only in B: NAME=VALUE" (A and B being
// `aName` and `bName`), "differs: NAME=VALUE_A -> VALUE_B". A value at its default is shown as
// shown by ShownStartValue.
std::vector<std::string> DiffStartValues(const StartValues& a, const StartValues& b,
                                         const std::string& aName, const std::string& bName);

#endif  // QUORLAN_TOOLS_PRESETS_H
