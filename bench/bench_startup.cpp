// Times whole processes: fork, exec, wait. The commands run in turns, one run of each per
// round, so that a change in the machine's load touches them all alike; the first round only
// warms the page cache and is not counted.
//
//   bench_startup <rounds> <label>: [NAME=value...] <program> [argument...] [-- <label>: ...]
//
// Prints one JSON object per command: its label and the median, minimum and maximum wall time
// in milliseconds. A command that fails stops the measurement with exit status 1.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string label;
  std::vector<std::string> environment;  // the parent's, then the command's own assignments
  std::vector<std::string> arguments;
  std::vector<double> milliseconds;
};

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs the command once; returns its wall time in milliseconds, or a negative value when it
// could not be started or did not exit with status 0.
double RunOnce(Command& command) {
  std::vector<char*> arguments = Pointers(command.arguments);
  std::vector<char*> environment = Pointers(command.environment);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execve(arguments[0], arguments.data(), environment.data());
    _exit(127);
  }
  if (child < 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

bool Parse(int argc, char** argv, std::vector<Command>& commands) {
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--") continue;
    if (word.empty() || word.back() != ':') return false;
    Command command;
    command.label = word.substr(0, word.size() - 1);
    for (char** e = environ; *e != nullptr; ++e) command.environment.emplace_back(*e);
    for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
      const std::string part = argv[i];
      if (command.arguments.empty() && part.find('=') != std::string::npos) {
        command.environment.push_back(part);
      } else {
        command.arguments.push_back(part);
      }
    }
    if (command.arguments.empty()) return false;
    commands.push_back(std::move(command));
  }
  return !commands.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Command> commands;
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
  if (rounds <= 0 || !Parse(argc, argv, commands)) {
    std::fprintf(stderr,
                 "usage: %s <rounds> <label>: [NAME=value...] <program> [argument...] [-- ...]\n",
                 argv[0]);
    return 2;
  }
  for (int round = 0; round <= rounds; ++round) {
    for (Command& command : commands) {
      const double ms = RunOnce(command);
      if (ms < 0) {
        std::fprintf(stderr, "%s: %s failed\n", command.label.c_str(),
                     command.arguments[0].c_str());
        return 1;
      }
      if (round > 0) command.milliseconds.push_back(ms);
    }
  }
  for (Command& command : commands) {
    std::vector<double>& ms = command.milliseconds;
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    const double median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    std::printf(
        "{\"label\": \"%s\", \"runs\": %zu, \"median_ms\": %.3f, \"min_ms\": %.3f, "
        "\"max_ms\": %.3f}\n",
        command.label.c_str(), n, median, ms.front(), ms.back());
  }
  return 0;
}
