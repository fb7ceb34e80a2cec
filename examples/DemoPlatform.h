// What the demonstration needs of the platform, one implementation per platform.
#ifndef QUORLAN_EXAMPLES_DEMO_PLATFORM_H
#define QUORLAN_EXAMPLES_DEMO_PLATFORM_H

#include <string>

// The per-user directory for the demonstration's stored values (UTF-8), or "" when the platform
// names none.
std::string DemoDefaultSettingDirectory();

// Sets an environment variable of this process.
void DemoSetEnvironment(const char* name, const std::string& value);

// Runs this program again with the same arguments and the current environment, and returns its
// exit status; returns -1 when it cannot. The library reads its settings when it is loaded, so a
// default supplied by the program itself must be in place before that.
int DemoRunAgain(int argc, char** argv);

// Loads the module that declares the demonstration's variables, which lies beside the program.
// Returns false with a reason in `error` when it cannot.
bool DemoLoadModule(const char* baseName, std::string& error);

#endif  // QUORLAN_EXAMPLES_DEMO_PLATFORM_H
