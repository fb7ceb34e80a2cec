/*
 * Wraps dlopen, dlclose and dlsym; RTLD_NOW makes unresolved functions fail the load rather than a
 * later call.
 */
#include <dlfcn.h>

#include "support/DynamicLibrary.h"

void* LoadDynamicLibrary(const std::string& path) {
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

bool UnloadDynamicLibrary(void* handle) { return handle != nullptr && dlclose(handle) == 0; }

void* FindDynamicSymbol(void* handle, const char* name) { return dlsym(handle, name); }
