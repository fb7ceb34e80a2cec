/*
 * Runs the probe program as a child process with its standard input and output on pipes, and
 * gathers its output, exit code, run time and peak memory. The constructor forks, and BecomeProbe
 * sets up the child before exec. ReadLine and Finish both draw on ReadMore, which appends to
 * pending_ for single lines and to all_ for the result, under one deadline set at the start.
 * Finish reaps the child; the destructor kills and reaps one that was never finished.
 */
#include "reliability/ProbeProcess_posix.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr uid_t kNobody = 65534;

// Runs in the child between fork and exec: only calls that are safe there.
[[noreturn]] void BecomeProbe(const std::vector<char*>& argv, const ProbeOptions& options,
                              int input, int output) {
  // The copies made by dup2 stay open across exec, while the close-on-exec originals vanish. Exit
  // code 126 means the setup failed, 127 that exec did.
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) _exit(126);
  // An ignored signal stays ignored across exec, and the parent ignores SIGPIPE once it has
  // started a probe.
  signal(SIGPIPE, SIG_DFL);
  if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
    _exit(126);
  }
  if (options.fileSizeLimit >= 0) {
    // Ignored, the signal lets the write fail with EFBIG instead of killing the process.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  if (options.unprivileged && geteuid() == 0) {
    // The user id goes last: once it is given up, the process may no longer change its groups.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
  }
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

ProbeProcess::ProbeProcess(const std::vector<std::string>& steps, const ProbeOptions& options) {
  // Built before the fork, since allocating in the child is not safe there. argv points into these
  // strings, so they must stay unchanged until exec.
  std::vector<std::string> arguments = steps;
  arguments.insert(arguments.begin(), QUORLAN_PROBE_PATH);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int to_child[2];
  int from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0) return;
  if (pipe2(from_child, O_CLOEXEC) != 0) {
    close(to_child[0]);
    close(to_child[1]);
    return;
  }
  started_ = std::chrono::steady_clock::now();
  deadline_ = started_ + std::chrono::seconds(options.timeoutSeconds);
  pid_ = fork();
  if (pid_ == 0) BecomeProbe(argv, options, to_child[0], from_child[1]);
  // With the child's writing end still open here, reading would never see the end of the output.
  close(to_child[0]);
  close(from_child[1]);
  input_ = to_child[1];
  output_ = from_child[0];
  // A child that exits before reading its input must not kill this process with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

ProbeProcess::~ProbeProcess() {
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ProbeProcess::ReadMore() {
  if (output_ < 0) return false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    // Checked before poll, which takes a negative timeout as endless.
    if (left.count() <= 0) {
      timedOut_ = true;
      return false;
    }
    struct pollfd ready = {output_, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) continue;  // the deadline is checked above
    char buffer[65536];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(got));
    all_.append(buffer, static_cast<size_t>(got));
    return true;
  }
}

// Returns an empty string at the end or the deadline, just as for an empty line. An unfinished
// last line appears only in the result of Finish.
std::string ProbeProcess::ReadLine() {
  size_t end;
  while ((end = pending_.find('\n')) == std::string::npos) {
    if (!ReadMore()) return std::string();
  }
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  return line;
}

void ProbeProcess::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  if (input_ >= 0 && write(input_, text.data(), text.size()) < 0) {
    close(input_);
    input_ = -1;
  }
}

ProbeResult ProbeProcess::Finish() {
  ProbeResult result;
  if (input_ >= 0) close(input_);
  input_ = -1;
  // Drained before waiting, because a child blocked on a full pipe would never exit.
  while (ReadMore()) {
  }
  if (pid_ <= 0) return result;
  if (timedOut_) kill(pid_, SIGKILL);
  int status = 0;
  struct rusage usage = {};
  if (wait4(pid_, &status, 0, &usage) == pid_ && WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  // Keeps the destructor from signalling a process id that is already reaped and may be reused.
  pid_ = -1;
  result.timedOut = timedOut_;
  result.output = all_;
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  result.peakMemoryKiB = usage.ru_maxrss;
  return result;
}

ProbeResult RunProbe(const std::vector<std::string>& steps, const ProbeOptions& options) {
  return ProbeProcess(steps, options).Finish();
}
