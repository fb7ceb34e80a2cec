/*
 * Spawns the program with its standard output on a pipe, reads that pipe until it ends, and only
 * then waits for the exit status.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ChildProcess.h"

extern char** environ;

ChildResult RunChild(const std::vector<std::string>& arguments) {
  ChildResult result;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go before the read loop; while it stayed open, read
  // would never report the end.
  close(pipe_ends[1]);
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
      result.output.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    // A child ended by a signal fails WIFEXITED and leaves exitCode at -1.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  close(pipe_ends[0]);
  return result;
}
