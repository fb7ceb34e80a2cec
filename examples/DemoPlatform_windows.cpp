/*
 * Handles the demonstration's settings directory, environment, restart and module loading through
 * the Windows API. SelfPath finds the running program, both to start it again and to locate the
 * module beside it. Environment changes must come before DemoRunAgain, since the child receives
 * the environment as it stands then.
 */
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <filesystem>

#include "DemoPlatform.h"
#include "DynamicLibrary.h"
#include "Utf16.h"

namespace {

std::filesystem::path SelfPath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A path that does not fit is cut and the full buffer size returned, so only a smaller length
    // proves it complete; otherwise the buffer doubles.
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string DemoDefaultSettingDirectory() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || *appData == L'\0') return std::string();
  return (std::filesystem::path(appData) / L"quorlan-demo").u8string();
}

void DemoSetEnvironment(const char* name, const std::string& value) {
  _wputenv_s(QuorlanPlatform::Widen(name).c_str(), QuorlanPlatform::Widen(value.c_str()).c_str());
}

int DemoRunAgain(int /*argc*/, char** /*argv*/) {
  std::wstring self = SelfPath().wstring();
  // A copy, because CreateProcessW may write to the command line it is given.
  std::wstring commandLine = GetCommandLineW();
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

bool DemoLoadModule(const char* baseName, std::string& error) {
  std::filesystem::path path = SelfPath().parent_path() / (std::string(baseName) + ".dll");
  return LoadDynamicLibrary(path.u8string(), &error) != nullptr;
}
