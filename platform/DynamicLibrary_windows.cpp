/*
 * Loads, unloads and searches DLLs through the Windows API, passing module handles around as plain
 * void pointers.
 */
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

#include "DynamicLibrary.h"
#include "Utf16.h"

void* LoadDynamicLibrary(const std::string& path, std::string* reason) {
  // The build hands over paths with "/", but LoadLibraryW documents only backslashes.
  std::wstring name = QuorlanPlatform::Widen(path.c_str());
  std::replace(name.begin(), name.end(), L'/', L'\\');
  void* handle = reinterpret_cast<void*>(LoadLibraryW(name.c_str()));
  if (handle == nullptr && reason != nullptr) *reason = "cannot load " + path;
  return handle;
}

// The null check comes first, so unloading after a failed load returns false without reaching
// FreeLibrary.
bool UnloadDynamicLibrary(void* handle) {
  return handle != nullptr && FreeLibrary(reinterpret_cast<HMODULE>(handle)) != 0;
}

void* FindDynamicSymbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle), name));
}
