// What became of a saved change: the library saves silently by design, so the demonstration
// reads the stored-value file back after a change and says where the value went, or why it could
// not be saved.
#ifndef QUORLAN_EXAMPLES_DEMO_SAVE_CHECK_H
#define QUORLAN_EXAMPLES_DEMO_SAVE_CHECK_H

#include <string>

#include "VEKUtDebugVariable.h"

// The stored-value file the library uses now (UTF-8), or "" with the reason in `why` when it uses
// none: no settings directory, or the development stage is off.
std::string DemoStoredFile(std::string& why);

// One line on the outcome of a change of `variable` that was to be saved: "saved in FILE" when
// the file holds the variable's current value and default flag, otherwise why it does not
// (the reason DemoStoredFile gives, a settings directory that is missing, not a directory or not
// writable, or a file that does not hold the value).
std::string DemoCheckSaved(VEKUtDebugVariable& variable);

#endif  // QUORLAN_EXAMPLES_DEMO_SAVE_CHECK_H
