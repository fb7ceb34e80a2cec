#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "Utf16.h"
#include "support/ChildProcess.h"

namespace {

// Appends `argument` so that the C runtime's parser of the child gives it back unchanged: quotes
// around it when it is empty or holds white space or a quote; inside them, a quote is escaped by
// a backslash, and backslashes are doubled only where they precede a quote.
void AppendQuoted(const std::wstring& argument, std::wstring& line) {
  if (!line.empty()) line += L' ';
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// An inheritable copy of one of this process's standard handles, or null when it has none.
HANDLE InheritableStandardHandle(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

void CloseIfOpen(HANDLE handle) {
  if (handle != nullptr) CloseHandle(handle);
}

// The child's C runtime writes standard output in text mode, which turns every "\n" into "\r\n".
// Undoing exactly that gives back the bytes the child printed, lone "\r" included.
std::string FromTextMode(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    bytes += text[i];
  }
  return bytes;
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& arguments) {
  ChildResult result;
  if (arguments.empty()) return result;
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inheritable, 0)) return result;
  // Only the child's end is inherited; were ours, the pipe would never report its end.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);

  std::wstring line;
  for (const std::string& a : arguments) AppendQuoted(QuorlanPlatform::Widen(a), line);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = InheritableStandardHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = InheritableStandardHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  // A null environment block hands the child this process's environment.
  BOOL created = CreateProcessW(QuorlanPlatform::Widen(arguments[0]).c_str(), line.data(), nullptr,
                                nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(write_end);
  CloseIfOpen(startup.hStdInput);
  CloseIfOpen(startup.hStdError);
  if (created) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      text.append(buffer, got);
    }
    result.output = FromTextMode(text);
    DWORD status = 0;
    if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &status)) {
      // A crash ends the process with an NTSTATUS error code (0xC...), not with an exit status.
      if ((status & 0xC0000000u) != 0xC0000000u) result.exitCode = static_cast<int>(status);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(read_end);
  return result;
}
