// The probe program (tests/support/variable_probe.cpp) in a child process, the way the fault
// tests need it: under a deadline, so that a blocked read fails the test instead of hanging it;
// in a chosen working directory; under a file size limit or as an unprivileged user; with its
// standard input and output on pipes, so that a test can step it through a `turns:` step; and
// with its wall time and peak memory measured.
#ifndef QUORLAN_TESTS_RELIABILITY_PROBE_PROCESS_POSIX_H
#define QUORLAN_TESTS_RELIABILITY_PROBE_PROCESS_POSIX_H

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

struct ProbeOptions {
  std::string workingDirectory;  // empty: this process's
  long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored: writes fail
  bool unprivileged = false;     // as user and group 65534 (nobody), when this process is root
  int timeoutSeconds = 60;
};

struct ProbeResult {
  int exitCode = -1;  // -1 when the child did not exit normally
  bool timedOut = false;
  std::string output;
  double seconds = 0;
  long peakMemoryKiB = 0;
};

class ProbeProcess {
 public:
  // Starts the probe with these steps.
  explicit ProbeProcess(const std::vector<std::string>& steps, const ProbeOptions& options = {});
  ~ProbeProcess();  // kills a child that is still running
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  pid_t GetPid() const { return pid_; }
  // The next line of output without its newline; empty at the end of the output or when the
  // deadline passes first.
  std::string ReadLine();
  void WriteLine(const std::string& line = "");
  // Closes the child's input, collects the rest of its output and waits for it; kills it when
  // the deadline passes first.
  ProbeResult Finish();

 private:
  // Reads what is there within the deadline; false at the end of the output or on time-out.
  bool ReadMore();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  std::string all_;
  bool timedOut_ = false;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point deadline_;
};

// Runs the probe with these steps to its end.
ProbeResult RunProbe(const std::vector<std::string>& steps, const ProbeOptions& options = {});

#endif  // QUORLAN_TESTS_RELIABILITY_PROBE_PROCESS_POSIX_H
