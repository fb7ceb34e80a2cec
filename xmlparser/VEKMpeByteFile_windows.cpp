#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "NOXUnicodeString.h"
#include "Utf16.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeByteFileRun.h"

namespace VEKMpeByteFile {
namespace {

constexpr int kMaxTemporaryNameTries = 100;
// A temporary file is named after its target: "<target>.tmp" and this many of these letters.
constexpr int kTemporaryLetters = 6;
constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A virus scanner or indexer that has just opened the target makes a rename fail for a moment.
constexpr int kMaxMoveTries = 20;
constexpr DWORD kMoveRetryMilliseconds = 50;
// ReadFile and WriteFile take a 32-bit count.
constexpr DWORD kMaxChunk = 1u << 30;
// How old a temporary must be before a later save removes it: a minute, in 100 ns units.
constexpr ULONGLONG kAbandonedAfter100ns = 60ull * 10000000ull;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // Closes now and reports whether the system did.
  bool Close() {
    const BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed != FALSE;
  }

 private:
  HANDLE handle_;
};

bool ToWide(const NOXUnicodeString& text, std::wstring& wide) {
  return QuorlanPlatform::ConvertUtf8(text.View(), wide, true) &&
         wide.find(L'\0') == std::wstring::npos;
}

// What `error` means for the caller; the code itself is kept for its message.
Result FromError(DWORD error, int& code) {
  code = static_cast<int>(error);
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return Result::kNotFound;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return Result::kOutOfMemory;
    default:
      return Result::kIoError;
  }
}

// Whether a failed move onto `to` may succeed when tried again: another program has the file
// open (a sharing violation, or access denied while the file is held without delete sharing).
// Access denied to a directory or a read-only file at the path never passes.
bool CanPass(DWORD error, const std::wstring& to) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  const DWORD attributes = GetFileAttributesW(to.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

bool MoveWithRetries(const std::wstring& from, const std::wstring& to, DWORD& error) {
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    error = GetLastError();
    if (!CanPass(error, to) || attempt == kMaxMoveTries) return false;
    Sleep(kMoveRetryMilliseconds);
  }
}

// The file that writing through `path` must replace: `path` itself, or for a symbolic link
// (a reparse point) the file at the end of it, found by opening it. A dangling link is refused
// rather than replaced by a plain file, and so is a directory, directly or at the end of a link.
Result FinalTarget(const std::wstring& path, std::wstring& target, int& code) {
  target = path;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Result::kOk;
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? Result::kNotRegularFile : Result::kOk;
  }
  Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.IsOpen()) return FromError(GetLastError(), code);
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.Get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return Result::kNotRegularFile;
  }
  const DWORD needed = GetFinalPathNameByHandleW(file.Get(), nullptr, 0, FILE_NAME_NORMALIZED);
  if (needed == 0) return FromError(GetLastError(), code);
  std::vector<wchar_t> buffer(needed);
  const DWORD length =
      GetFinalPathNameByHandleW(file.Get(), buffer.data(), needed, FILE_NAME_NORMALIZED);
  if (length == 0 || length >= needed) return Result::kIoError;
  target.assign(buffer.data(), length);
  return Result::kOk;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() < kMaxChunk ? static_cast<DWORD>(bytes.size()) : kMaxChunk;
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Creates a file named after `target` that did not exist before. It is opened without sharing,
// so no one can delete it while it is written.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& name) {
  static ULONGLONG counter = 0;
  const ULONGLONG seed = GetCurrentProcessId() * 2654435761ull ^ GetTickCount64();
  for (int attempt = 0; attempt < kMaxTemporaryNameTries; ++attempt) {
    ULONGLONG bits = seed + 0x9E3779B97F4A7C15ull * ++counter;
    name = target + L".tmp";
    for (int i = 0; i < kTemporaryLetters; ++i, bits /= 62) name += kLetters[bits % 62];
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Whether a temporary was last written long enough ago that no live writer can still be about to
// rename it: a writer closes its temporary before it moves it, and in that moment the file is
// open to no one.
bool IsAbandoned(const WIN32_FIND_DATAW& found) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG written = (static_cast<ULONGLONG>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                            found.ftLastWriteTime.dwLowDateTime;
  const ULONGLONG current = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return current > written && current - written > kAbandonedAfter100ns;
}

// Removes the temporaries of writers that died before their rename, so that temporaries do not
// pile up. One that a live writer has open cannot be deleted, and a recent one is left alone.
void RemoveAbandonedTemporaries(const std::wstring& target) {
  const size_t slash = target.find_last_of(L"\\/");
  const std::wstring directory = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  const std::wstring prefix = target.substr(slash == std::wstring::npos ? 0 : slash + 1) + L".tmp";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((target + L".tmp*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    // File names compare without regard to case on Windows.
    const int length = static_cast<int>(prefix.size());
    if (name.size() == prefix.size() + kTemporaryLetters &&
        CompareStringOrdinal(name.c_str(), length, prefix.c_str(), length, TRUE) == CSTR_EQUAL &&
        name.find_first_not_of(kLetters, prefix.size()) == std::wstring::npos &&
        IsAbandoned(found)) {
      DeleteFileW((directory + name).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

Result ReplaceAt(const std::wstring& target, std::string_view bytes, int& code) {
  RemoveAbandonedTemporaries(target);
  std::wstring temporary;
  Handle file(CreateTemporary(target, temporary));
  if (!file.IsOpen()) return FromError(GetLastError(), code);
  bool done = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
  DWORD error = done ? ERROR_SUCCESS : GetLastError();
  if (!file.Close() && done) {
    done = false;
    error = GetLastError();
  }
  if (done && !MoveWithRetries(temporary, target, error)) done = false;
  if (!done) {
    DeleteFileW(temporary.c_str());
    return FromError(error, code);
  }
  return Result::kOk;
}

Result Read(const std::wstring& name, std::string& bytes, int& code) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a directory open, so that it is told apart from a file
  // that access is denied to.
  Handle file(CreateFileW(name.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.IsOpen()) return FromError(GetLastError(), code);
  // A pipe, console or device is not FILE_TYPE_DISK.
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return Result::kNotRegularFile;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.Get(), &info)) return FromError(GetLastError(), code);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Result::kNotRegularFile;
  const std::uint64_t size =
      (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > kMaxFileBytes) return Result::kTooLarge;
  std::string content;
  content.reserve(static_cast<size_t>(size));
  std::vector<char> buffer(65536);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      return FromError(GetLastError(), code);
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (content.size() + got > kMaxFileBytes) return Result::kTooLarge;
    content.append(buffer.data(), got);
  }
  bytes.swap(content);
  return Result::kOk;
}

Result Replace(const std::wstring& name, std::string_view bytes, int& code) {
  std::wstring target;
  const Result resolved = FinalTarget(name, target, code);
  return resolved == Result::kOk ? ReplaceAt(target, bytes, code) : resolved;
}

}  // namespace

std::string DescribeSystemError(int code) {
  if (code == 0) return std::string();
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string described =
      length != 0 ? QuorlanPlatform::Narrow(std::wstring_view(text, length)) : std::string();
  LocalFree(text);
  // The system's texts end in a full stop and a line break.
  while (!described.empty() && (described.back() == '\n' || described.back() == '\r' ||
                                described.back() == '.' || described.back() == ' ')) {
    described.pop_back();
  }
  if (described.empty()) described = "system error " + std::to_string(code);
  return described;
}

Result ReadRegularFile(const NOXUnicodeString& path, std::string& bytes, int* systemError) {
  return RunReporting(systemError, [&](int& code) {
    std::wstring name;
    return ToWide(path, name) ? Read(name, bytes, code) : Result::kInvalidPath;
  });
}

Result ReplaceWithBytes(const NOXUnicodeString& path, std::string_view bytes, int* systemError) {
  return RunReporting(systemError, [&](int& code) {
    std::wstring name;
    return ToWide(path, name) ? Replace(name, bytes, code) : Result::kInvalidPath;
  });
}

Result MoveReplacing(const NOXUnicodeString& from, const NOXUnicodeString& to, int* systemError) {
  return RunReporting(systemError, [&](int& code) {
    std::wstring source;
    std::wstring destination;
    if (!ToWide(from, source) || !ToWide(to, destination)) return Result::kInvalidPath;
    DWORD error = ERROR_SUCCESS;
    return MoveWithRetries(source, destination, error) ? Result::kOk : FromError(error, code);
  });
}

}  // namespace VEKMpeByteFile
