// The DLL's entry point. Start-up and shutdown work is done by the module's static objects;
// the entry point only turns off the thread notifications, which the library does not need.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
  return TRUE;
}
