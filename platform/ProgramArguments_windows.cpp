#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include "ProgramArguments.h"
#include "Utf16.h"

// main's argv went through the ANSI code page, which loses what it cannot represent; the wide
// command line holds every character.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(QuorlanPlatform::Narrow(wide[i]));
  LocalFree(wide);
  return arguments;
}
