/*
 * Maps loading, unloading and symbol lookup onto LoadLibraryW, FreeLibrary and GetProcAddress,
 * with the UTF-8 path turned into UTF-16 first.
 */
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

#include "support/DynamicLibrary.h"

namespace {

std::wstring Widen(const std::string& text) {
  int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  // With -1 as the input length, the count includes the closing null: "ab" gives 3, and the resize
  // below cuts that to 2. A failed conversion gives 0; one character is kept then, so that the
  // resize ends at an empty string.
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(wide.size() - 1);
  return wide;
}

}  // namespace

void* LoadDynamicLibrary(const std::string& path) {
  // The build hands over paths with "/", but LoadLibraryW documents only backslashes.
  std::wstring name = Widen(path);
  std::replace(name.begin(), name.end(), L'/', L'\\');
  return reinterpret_cast<void*>(LoadLibraryW(name.c_str()));
}

bool UnloadDynamicLibrary(void* handle) {
  return handle != nullptr && FreeLibrary(reinterpret_cast<HMODULE>(handle)) != 0;
}

void* FindDynamicSymbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle), name));
}
