// Launch overrides: debug variables set from the program's command line, for this run only.
//
//   int main(int argc, char** argv) {
//     QuorlanLaunchOverrides launch = QuorlanApplyLaunchOverrides(argc, argv);
//     for (const std::string& error : launch.errors) std::fprintf(stderr, "%s\n", error.c_str());
//     if (!launch.ok()) return 2;
//     RunWith(launch.unused);  // the program's own arguments, in their order
//   }
//
// The form: `--var Name=Value` or `--var=Name=Value`, as often as needed, anywhere before a
// `--`; the name ends at the first '=', and the value is the rest, read by the variable's own
// rule as TrySetValueString reads it. Each is applied in turn, so the last one for a name wins.
// An override changes the value in memory only: no save writes it, and the stored-value file
// keeps what it held for the variable until the variable is changed otherwise
// (VEKUtDebugVariable::OverrideValueString). Call it where the variables are declared, after
// the static constructors of the modules that declare them.
//
// Threads: like the library, one thread at a time.
#ifndef QUORLAN_LAUNCH_OVERRIDES_H
#define QUORLAN_LAUNCH_OVERRIDES_H

#include <string>
#include <vector>

struct QuorlanLaunchOverrides {
  // The arguments not used, in their order: the program's name first, then every argument that
  // is not an override. A `--` and everything after it are passed on untouched.
  std::vector<std::string> unused;
  // One line per override not applied, each starting "quorlan: " and naming the argument: a
  // name that no registered variable has, with the closest names registered; a text that the
  // variable's type refuses, with what it takes; a `--var` without "Name=Value". The others
  // are applied all the same.
  std::vector<std::string> errors;

  bool ok() const { return errors.empty(); }
};

// Applies the overrides among `argc` arguments of `argv`, argv[0] being the program's name. The
// texts are read as UTF-8: on Windows, where argv is in the ANSI code page, pass the arguments
// converted from the wide command line to the second form. Throws only std::bad_alloc.
QuorlanLaunchOverrides QuorlanApplyLaunchOverrides(int argc, const char* const* argv);
QuorlanLaunchOverrides QuorlanApplyLaunchOverrides(const std::vector<std::string>& arguments);

#endif  // QUORLAN_LAUNCH_OVERRIDES_H
