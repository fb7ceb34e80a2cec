// What became of a saved change: the library saves silently by design, so the demonstration asks
// its storage status after a change and says where the value went, or why it could not be saved.
#ifndef QUORLAN_EXAMPLES_DEMO_SAVE_CHECK_H
#define QUORLAN_EXAMPLES_DEMO_SAVE_CHECK_H

#include <string>

// The stored-value file the library uses now (UTF-8), or "" with the reason in `why` when it uses
// none: no settings directory, or the development stage is off.
std::string DemoStoredFile(std::string& why);

// One line on the outcome of the last save, made by a change: "saved in FILE", otherwise
// "not saved: " and why (the reason DemoStoredFile gives, a settings directory that is missing,
// not a directory or not writable, with the system's words where it gave any).
std::string DemoCheckSaved();

#endif  // QUORLAN_EXAMPLES_DEMO_SAVE_CHECK_H
