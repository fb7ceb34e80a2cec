/*
 * Loads, unloads and searches shared libraries through the dl calls.
 */
#include <dlfcn.h>

#include "DynamicLibrary.h"

void* LoadDynamicLibrary(const std::string& path, std::string* reason) {
  // RTLD_NOW makes an unresolved function fail here, not at its first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr && reason != nullptr) {
    const char* text = dlerror();
    *reason = text != nullptr ? text : path;
  }
  return handle;
}

bool UnloadDynamicLibrary(void* handle) { return handle != nullptr && dlclose(handle) == 0; }

void* FindDynamicSymbol(void* handle, const char* name) { return dlsym(handle, name); }
