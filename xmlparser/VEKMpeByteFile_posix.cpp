#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "NOXUnicodeString.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeByteFileRun.h"
#include "port/port.h"

namespace VEKMpeByteFile {
namespace {

// Symbolic links followed before a chain counts as a loop; the value Linux uses.
constexpr int kMaxLinkHops = 40;
constexpr int kMaxTemporaryNameTries = 100;
// A temporary file is named after its target: "<target>.tmp" and this many of these letters.
constexpr int kTemporaryLetters = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Closes a descriptor that is only read from; nothing is lost when that close fails.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(fd_); }
  int Get() const { return fd_; }

 private:
  int fd_;
};

bool ToPath(const NOXUnicodeString& text, std::string& path) {
  path.assign(text.ConvertToChar(), static_cast<size_t>(text.GetLengthInByte()));
  return !path.empty() && path.find('\0') == std::string::npos;
}

// What `error` means for the caller; the code itself is kept for its message.
Result FromErrno(int error, int& code) {
  code = error;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Result::kNotFound;
    case ENXIO:  // a socket, or a device without its driver
      return Result::kNotRegularFile;
    case ENOMEM:
      return Result::kOutOfMemory;
    default:
      return Result::kIoError;
  }
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path that writing through `path` must replace: `path` itself unless it is a symbolic
// link, else the end of its chain of links, which need not exist yet. Only the last component
// is followed; links among the directories are left to the system, since a rename within the
// final directory works through them.
// What stands at the end is left for the caller to check: anything but a regular file or
// nothing is refused, so that a save never renames a file over a device, FIFO or socket.
Result FinalTarget(const std::string& path, std::string& target, int& code) {
  target = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0) {
      return errno == ENOENT ? Result::kOk : FromErrno(errno, code);
    }
    if (S_ISREG(info.st_mode)) return Result::kOk;
    if (!S_ISLNK(info.st_mode)) return Result::kNotRegularFile;
    std::string link(static_cast<size_t>(info.st_size) + 1, '\0');
    const ssize_t length = readlink(target.c_str(), link.data(), link.size());
    // A link that grew between lstat and readlink fills the buffer: treat it as a failure.
    if (length < 0 || static_cast<size_t>(length) >= link.size()) return Result::kIoError;
    link.resize(static_cast<size_t>(length));
    target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
  }
  return Result::kIoError;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool Sync(int fd) {
  int synced;
  do {
    synced = fsync(fd);
  } while (synced != 0 && errno == EINTR);
  return synced == 0;
}

// Creates a new file next to `target` that no one else has opened, named after the target. The
// mode 0666 lets the system apply the umask, which a process cannot read without changing it.
// The writer holds a lock on it while writing; the lock dies with the process, which is how an
// abandoned temporary is told from one being written.
int CreateTemporary(const std::string& target, std::string& name) {
  static std::uint64_t counter = 0;
  const std::uint64_t seed =
      static_cast<std::uint64_t>(getpid()) * 2654435761u ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < kMaxTemporaryNameTries; ++attempt) {
    std::uint64_t bits = seed + 0x9E3779B97F4A7C15u * ++counter;
    name = target + ".tmp";
    for (int i = 0; i < kTemporaryLetters; ++i, bits /= 62) name += kLetters[bits % 62];
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return -1;
      continue;
    }
    // Between open and flock the file is unlocked, and another writer's clean-up may take it for
    // abandoned: then its lock refuses ours, or it has unlinked the file already. Writing on
    // would end in a rename that fails, so another name is taken. (Where flock is not supported
    // at all, no clean-up can lock the file either, and writing goes on unlocked.)
    struct stat info;
    if ((flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
        (fstat(fd, &info) == 0 && info.st_nlink == 0)) {
      close(fd);
      continue;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

bool IsTemporaryOf(const char* entry, const std::string& prefix) {
  const std::string_view name(entry);
  return name.size() == prefix.size() + kTemporaryLetters &&
         name.substr(0, prefix.size()) == prefix &&
         name.find_first_not_of(kLetters, prefix.size()) == std::string_view::npos;
}

// Removes the temporaries of writers that died before their rename, so that a process killed
// again and again leaves at most one behind. One that a live writer still holds locked stays.
void RemoveAbandonedTemporaries(const std::string& target) {
  const std::string directory = DirectoryOf(target);
  const size_t slash = target.rfind('/');
  const std::string prefix = target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory.c_str()), closedir);
  if (!listing) return;
  while (const dirent* entry = readdir(listing.get())) {
    if (!IsTemporaryOf(entry->d_name, prefix)) continue;
    const std::string path = directory + "/" + entry->d_name;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
    close(fd);
  }
}

void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the rename is done, only its durability is at stake
  close(fd);
}

Result ReplaceAt(const std::string& target, std::string_view bytes, int& code) {
  struct stat earlier;
  const bool had_earlier = stat(target.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
  RemoveAbandonedTemporaries(target);
  // Built before anything is written: running out of memory after the rename would report a
  // failure for a file that was replaced.
  const std::string directory = DirectoryOf(target);
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return FromErrno(errno, code);
  bool done = WriteAll(fd, bytes);
  int error = errno;
  if (done && had_earlier && fchmod(fd, earlier.st_mode & 0777) != 0) {
    done = false;
    error = errno;
  }
  if (done && !Sync(fd)) {
    done = false;
    error = errno;
  }
  // Renamed before the descriptor is closed: closing drops the lock, and to every other writer's
  // clean-up an unlocked temporary is an abandoned one, to be removed.
  if (done && rename(temporary.c_str(), target.c_str()) != 0) {
    done = false;
    error = errno;
  }
  // Once fsync has succeeded the data is on disk; what close reports changes nothing.
  close(fd);
  if (!done) {
    unlink(temporary.c_str());
    return FromErrno(error, code);
  }
  SyncDirectory(directory);
  return Result::kOk;
}

// The reason an open gave, unless it claims that nothing is at the path while something is:
// then the file exists but could not be opened, which must not pass for "no file".
Result FromOpenErrno(int error, const std::string& name, int& code) {
  struct stat info;
  if ((error == ENOENT || error == ENOTDIR) && stat(name.c_str(), &info) == 0) {
    code = error;
    return Result::kIoError;
  }
  return FromErrno(error, code);
}

Result Read(const std::string& name, std::string& bytes, int& code) {
  // O_NONBLOCK: opening a FIFO that has no writer must not wait for one.
  int opened;
  do {
    opened = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) return FromOpenErrno(errno, name, code);
  const Descriptor fd(opened);
  struct stat info;
  if (fstat(fd.Get(), &info) != 0) return FromErrno(errno, code);
  if (!S_ISREG(info.st_mode)) return Result::kNotRegularFile;
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) return Result::kTooLarge;
  // Read straight into the text, which has room for one byte more than the file holds: the read
  // that finds nothing more then ends it, and a file that grows while it is read goes on in
  // steps, held to the same bound.
  std::string content(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == content.size()) {
      content.resize(std::min(filled + 65536, static_cast<size_t>(kMaxFileBytes) + 1));
    }
    const ssize_t got = read(fd.Get(), &content[filled], content.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno, code);
    }
    filled += static_cast<size_t>(got);
    if (filled > static_cast<size_t>(kMaxFileBytes)) return Result::kTooLarge;
  }
  content.resize(filled);
  bytes.swap(content);
  return Result::kOk;
}

Result Replace(const std::string& name, std::string_view bytes, int& code) {
  std::string target;
  const Result resolved = FinalTarget(name, target, code);
  return resolved == Result::kOk ? ReplaceAt(target, bytes, code) : resolved;
}

}  // namespace

std::string DescribeSystemError(int code) {
  if (code == 0) return std::string();
  return QuorlanPort::SystemErrorText(code);
}

Result ReadRegularFile(const NOXUnicodeString& path, std::string& bytes, int* systemError) {
  return RunReporting(systemError, [&](int& code) {
    std::string name;
    return ToPath(path, name) ? Read(name, bytes, code) : Result::kInvalidPath;
  });
}

Result ReplaceWithBytes(const NOXUnicodeString& path, std::string_view bytes, int* systemError) {
  return RunReporting(systemError, [&](int& code) {
    std::string name;
    return ToPath(path, name) ? Replace(name, bytes, code) : Result::kInvalidPath;
  });
}

Result MoveReplacing(const NOXUnicodeString& from, const NOXUnicodeString& to, int* systemError) {
  return RunReporting(systemError, [&](int& code) {
    std::string source;
    std::string destination;
    if (!ToPath(from, source) || !ToPath(to, destination)) return Result::kInvalidPath;
    return rename(source.c_str(), destination.c_str()) == 0 ? Result::kOk : FromErrno(errno, code);
  });
}

}  // namespace VEKMpeByteFile
