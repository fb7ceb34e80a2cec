// Loads and unloads a shared library at run time, the way the application loads its modules.
// One implementation per platform.
#ifndef QUORLAN_PLATFORM_DYNAMIC_LIBRARY_H
#define QUORLAN_PLATFORM_DYNAMIC_LIBRARY_H

#include <string>

// A handle, or null when the library cannot be loaded; then `reason`, when given, says why.
void* LoadDynamicLibrary(const std::string& path, std::string* reason = nullptr);
// Returns whether the library was unloaded.
bool UnloadDynamicLibrary(void* handle);
// The address of an exported symbol found by its plain name, or null.
void* FindDynamicSymbol(void* handle, const char* name);

#endif  // QUORLAN_PLATFORM_DYNAMIC_LIBRARY_H
