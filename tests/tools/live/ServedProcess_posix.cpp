/*
 * Spawns a child over two pipes and keeps its process id and our two pipe ends in Handles, which
 * the other methods work from. ReadLine gathers output in pending_ and cuts lines from it, while
 * Stop closes the pipes, reaps the child and records its status. After a failed start the id and
 * both ends are -1, so reads give an empty line, writes and interrupts give false, and Stop gives
 * -1.
 */
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tools/live/ServedProcess.h"

extern char** environ;

struct ServedProcess::Handles {
  pid_t pid = -1;
  int input = -1;   // our end of the child's standard input
  int output = -1;  // our end of its standard output
  bool ended = false;
};

namespace {

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Whether the child ended within `seconds`, with its status in `status`.
bool WaitFor(pid_t pid, int seconds, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The status is asked for before the time is checked, so even 0 seconds looks once. WNOHANG
  // makes waitpid return 0 while the child still runs.
  do {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace

ServedProcess::ServedProcess(const std::vector<std::string>& arguments)
    : handles_(std::make_unique<Handles>()) {
  int input[2];
  int output[2];
  if (arguments.empty() || pipe(input) != 0) return;
  if (pipe(output) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  // These closes run in the child after the dup2 calls. If it kept input[1], it would hold its own
  // input open and never see the end of it when Stop closes our end.
  for (int fd : {input[0], input[1], output[0], output[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  handles_->input = input[1];
  handles_->output = output[0];
  if (spawned == 0) handles_->pid = pid;
  if (spawned != 0) Stop(0);
}

ServedProcess::~ServedProcess() { Stop(); }

bool ServedProcess::IsRunning() const { return handles_->pid > 0 && !handles_->ended; }

std::string ServedProcess::ReadLine(int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // One read may bring several lines: after "a\nb\n" this call returns "a", and the next takes "b"
  // from pending_ without reading.
  while (pending_.find('\n') == std::string::npos && handles_->output >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready = {handles_->output, POLLIN, 0};
    // The time left is worked out anew for each poll, so a line that arrives in pieces shares one
    // deadline.
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(handles_->output, buffer, sizeof buffer);
    if (n <= 0) break;
    pending_.append(buffer, static_cast<size_t>(n));
  }
  const size_t end = pending_.find('\n');
  if (end == std::string::npos) return std::string();
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  return line;
}

bool ServedProcess::WriteLine(const std::string& line) {
  const std::string bytes = line + "\n";
  return handles_->input >= 0 &&
         write(handles_->input, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool ServedProcess::Interrupt() { return IsRunning() && kill(handles_->pid, SIGINT) == 0; }

int ServedProcess::Stop(int seconds) {
  CloseIfOpen(handles_->input);
  if (IsRunning()) {
    int status = 0;
    // A child that outlasts the wait, or that a signal ended, leaves exitCode_ at -1. Both paths
    // reap it, and `ended` then keeps later calls from signalling or waiting for an id that the
    // system may reuse.
    if (!WaitFor(handles_->pid, seconds, status)) {
      kill(handles_->pid, SIGKILL);
      waitpid(handles_->pid, &status, 0);
    } else if (WIFEXITED(status)) {
      exitCode_ = WEXITSTATUS(status);
    }
    handles_->ended = true;
  }
  // Closed only after the wait, so that the child can still print while it ends.
  CloseIfOpen(handles_->output);
  return exitCode_;
}
