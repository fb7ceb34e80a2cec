// A program that serves while the test talks to it: run in a child process with a pipe to its
// standard input and one from its standard output. The test reads the first line it prints (its
// URL), and stops it by closing its input, as a user presses Enter. Every wait is bounded, and a
// program that does not end in time is killed. One implementation per platform.
#ifndef QUORLAN_TESTS_TOOLS_LIVE_SERVED_PROCESS_H
#define QUORLAN_TESTS_TOOLS_LIVE_SERVED_PROCESS_H

#include <memory>
#include <string>
#include <vector>

class ServedProcess {
 public:
  // Starts `arguments[0]` with this process's environment; IsRunning() says whether it did.
  explicit ServedProcess(const std::vector<std::string>& arguments);
  // Stops it, as Stop does, when the test did not.
  ~ServedProcess();
  ServedProcess(const ServedProcess&) = delete;
  ServedProcess& operator=(const ServedProcess&) = delete;

  bool IsRunning() const;
  // The next line that it prints, without its line end, once it comes within `seconds`; empty
  // when none comes (or it ends first).
  std::string ReadLine(int seconds);
  // Writes `line` and a line end to its standard input; false when it cannot.
  bool WriteLine(const std::string& line);
  // Sends it an interrupt, as Ctrl-C does; false where the platform cannot send one alone.
  bool Interrupt();
  // Closes its standard input and waits up to `seconds` for it to end, then kills it. Returns its
  // exit status; -1 when it was killed or did not exit normally. Once stopped, returns that again.
  int Stop(int seconds = 10);

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::string pending_;  // read but not yet returned
  int exitCode_ = -1;
};

#endif  // QUORLAN_TESTS_TOOLS_LIVE_SERVED_PROCESS_H
