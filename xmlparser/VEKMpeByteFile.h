// VEKMpeByteFile: whole files as bytes, read, replaced atomically and moved; the XML parser
// utility stores its documents through it, but it knows nothing of XML. One implementation per
// platform (VEKMpeByteFile_posix.cpp, VEKMpeByteFile_windows.cpp). Paths are UTF-8 texts. None of
// these functions raises an exception; each reports what went wrong as a Result, and the system's
// own error code beside it.
//
//   std::string bytes;
//   if (VEKMpeByteFile::ReadRegularFile(path, bytes) == VEKMpeByteFile::Result::kOk) { ... }
//   VEKMpeByteFile::ReplaceWithBytes(path, bytes);   // readers see the old or the new file
//
// Not thread-safe: used from one thread at a time.
#ifndef VEK_MPE_BYTE_FILE_H
#define VEK_MPE_BYTE_FILE_H

#include <cstdint>
#include <string>
#include <string_view>

class NOXUnicodeString;

namespace VEKMpeByteFile {

enum class Result {
  kOk,
  kInvalidPath,     // empty, or holds a zero byte (or, on Windows, is not valid UTF-8)
  kNotFound,        // no such file, or a directory on the way is missing
  kNotRegularFile,  // a directory, FIFO, socket, device: never opened for reading, never replaced
  kIoError,         // anything else the system refused, permissions included
  kOutOfMemory,
  kTooLarge,  // a file longer than kMaxFileBytes: never read
};

// The longest file that is read: far above any real stored-value file, and low enough that a
// huge or sparse file at the path cannot make a read take all of the process's memory.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;

// Each function below also stores, when `systemError` is not null, the system's own error code
// behind a failure (errno on POSIX, GetLastError on Windows), or 0 when the failure was not the
// system's or there was none.

// The system's own text for such a code ("No space left on device"); empty for 0.
std::string DescribeSystemError(int code);

// Replaces `bytes` by the whole content of the regular file at `path`; a symbolic link to a
// regular file is read through. Anything else fails at once without blocking: a FIFO without a
// writer, a directory, a device. A file longer than kMaxFileBytes gives kTooLarge. kNotFound
// means that nothing is at the path: an open that says so while something is there gives
// kIoError. On failure `bytes` is left as it was.
Result ReadRegularFile(const NOXUnicodeString& path, std::string& bytes,
                       int* systemError = nullptr);

// Makes the file at `path` hold exactly `bytes`, atomically: the bytes go to a new temporary
// file in the same directory, which is flushed to disk and then renamed over the target, so the
// target is at every moment either the earlier file whole or the new one. The new file keeps
// the earlier file's permission bits; a file made afresh gets 0666 less the umask. When `path`
// is a symbolic link, the file it finally points to is replaced and the link stays a link; a
// dangling link gets its target created on POSIX and is refused on Windows. What is not a
// regular file (a directory, a device such as /dev/null, a FIFO, a socket), directly or at the
// end of the link, is never replaced: kNotRegularFile, and nothing is written. On failure the
// temporary file is removed and the earlier file is untouched. Temporaries of this target that
// a killed writer left behind are removed first; one that a live writer still has open stays.
// An empty path writes nothing.
Result ReplaceWithBytes(const NOXUnicodeString& path, std::string_view bytes,
                        int* systemError = nullptr);

// Renames `from` to `to`, replacing a file already at `to`. Both lie on one volume. Used to put
// an unreadable file aside under another name.
Result MoveReplacing(const NOXUnicodeString& from, const NOXUnicodeString& to,
                     int* systemError = nullptr);

}  // namespace VEKMpeByteFile

#endif  // VEK_MPE_BYTE_FILE_H
