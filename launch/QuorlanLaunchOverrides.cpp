/*
 * Applies variable assignments given on the command line and hands back the arguments that were
 * not its own, along with a message for each assignment that failed. The public function walks the
 * arguments and passes each assignment to Apply, which splits it, looks the variable up and tries
 * the value. A failure is noted and the walk goes on, so one run reports all the mistakes.
 * Variables must be registered before the call, since names are looked up at once.
 */
#include "QuorlanLaunchOverrides.h"

#include <cstddef>
#include <utility>

#include "NOXListPtrVEKUtDebugVariable.h"
#include "NameSuggestions.h"
#include "VEKUtDebugVariable.h"

namespace {

const char kOption[] = "--var";
const char kJoinedOption[] = "--var=";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::vector<std::string> RegisteredNames() {
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  std::vector<std::string> names;
  // This list is indexed from 1 to Size() inclusive, unlike the standard containers.
  for (int i = 1; i <= all.Size(); ++i) names.push_back(all[i]->GetName().ToStdString());
  return names;
}

std::string NoVariable(const std::string& name) {
  std::string message = "no variable " + Quoted(name);
  const std::vector<std::string> closest =
      QuorlanNameSuggestions::ClosestNames(name, RegisteredNames());
  for (size_t i = 0; i < closest.size(); ++i) {
    // Three names give: did you mean "A", "B" or "C"? The first test wins for a single name, so
    // "or" appears only from two names on.
    message += i == 0 ? "; did you mean " : i + 1 == closest.size() ? " or " : ", ";
    message += Quoted(closest[i]);
  }
  return closest.empty() ? message : message + "?";
}

// What the variable's type takes, in the words of its reading rule.
std::string Refused(VEKUtDebugVariable& variable, const std::string& value) {
  // Each conversion gives null when the variable is of another type, so the first that does not
  // picks the message.
  if (variable.ToDbgBool() != nullptr) return "a bool variable takes true, 1, false or 0";
  if (variable.ToDbgInt() != nullptr) return "an int variable takes a whole number, such as -3";
  if (variable.ToDbgDouble() != nullptr) return "a double variable takes a number, such as 1e-3";
  if (variable.ToDbgString() != nullptr) {
    return "a text variable takes UTF-8 text without control characters but tab and line breaks";
  }
  return Quoted(variable.GetName().ToStdString()) + " does not take " + Quoted(value);
}

// Applies one "Name=Value"; returns the error, or an empty text. `shown` is the argument as the
// user wrote it, for the message.
std::string Apply(const std::string& shown, const std::string& assignment) {
  // Only the first equals sign splits, so "A=b=c" sets A to "b=c". "A=" passes an empty value on
  // to the variable, while "=b" has no name and is refused here.
  const size_t equals = assignment.find('=');
  std::string problem;
  if (equals == std::string::npos || equals == 0) {
    problem = "expected Name=Value";
  } else {
    const std::string name = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(name);
    if (variable == nullptr) {
      problem = NoVariable(name);
    } else if (!variable->OverrideValueString(value)) {
      problem = Refused(*variable, value);
    }
  }
  return problem.empty() ? problem : "quorlan: " + shown + ": " + problem;
}

}  // namespace

QuorlanLaunchOverrides QuorlanApplyLaunchOverrides(const std::vector<std::string>& arguments) {
  QuorlanLaunchOverrides result;
  // Apply returns an empty text on success, which is dropped here so that the errors hold failures
  // only.
  auto note = [&result](std::string error) {
    if (!error.empty()) result.errors.push_back(std::move(error));
  };
  if (!arguments.empty()) result.unused.push_back(arguments[0]);  // the program's name
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      // It ends the options for the program's own parser too, so it is passed on.
      result.unused.insert(result.unused.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                           arguments.end());
      break;
    } else if (argument == kOption) {
      if (i + 1 == arguments.size()) {
        note("quorlan: --var: expected Name=Value after it");
      } else {
        // The next argument is taken as the assignment whatever it looks like, even "--", and the
        // loop then skips past it.
        ++i;
        note(Apply(argument + " " + arguments[i], arguments[i]));
      }
    } else if (argument.compare(0, sizeof kJoinedOption - 1, kJoinedOption) == 0) {
      note(Apply(argument, argument.substr(sizeof kJoinedOption - 1)));
    } else {
      result.unused.push_back(argument);
    }
  }
  return result;
}

QuorlanLaunchOverrides QuorlanApplyLaunchOverrides(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  // Stops at argc or at the first null pointer, whichever comes first, and a null argv gives an
  // empty list, for which the result is empty too.
  for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
    arguments.emplace_back(argv[i]);
  }
  return QuorlanApplyLaunchOverrides(arguments);
}
