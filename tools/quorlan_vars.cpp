// quorlan-vars: reads and edits the stored-value file of the debug variables while the
// application is not running, for instance to take back a stored value that keeps it from
// starting. It reads and writes the file through the same XML layer and path rule as the library.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "EditCommands.h"
#include "LiveCommands.h"
#include "NOXUnicodeString.h"
#include "PresetCommands.h"
#include "ProgramArguments.h"
#include "QuorlanVersion.h"
#include "ToolMessages.h"
#include "ToolStatus.h"
#include "ValueType.h"
#include "format/VEKUtStoredFileFormat.h"

namespace {

struct Command {
  const char* name;
  const char* operands;  // as the usage shows them
  size_t operandCount;   // the words it needs; --all stands in for reset's NAME
  size_t optionalCount;  // the words it may take beyond those
  const char* options;   // the options it takes, each followed by a space: "--file --testing "
  const char* summary;
  const char* details;  // what `quorlan-vars COMMAND --help` adds
  int (*run)(const CommandLine& line, const std::string& path);
};

const char kUsageNotes[] =
    "Options:\n"
    "  --file F    use the file F instead of the one the library would use\n"
    "  --live URL  work on the running application that printed URL (see below)\n"
    "  --testing   use the testing mode's file, VEKUtDebugVariablesTesting.xml\n"
    "  -h, --help  print this text; after a command, that command's usage\n"
    "  --version   print the version of quorlan-vars\n"
    "  --          end of options, for a VALUE that starts with \"--\"\n"
    "\n"
    "Without --file the file is VEKUtDebugVariables.xml in the directory that\n"
    "NOXUserSettingPath names. Where several elements bear NAME, get prints the last one's\n"
    "value and set and reset change them all. An edit writes the file anew: every\n"
    "VEKUtDebugVariable element, in file order, with its attributes Name, ToolTip, Value,\n"
    "IsDefault, File and Line; other attributes and other content are not kept. A file that\n"
    "cannot be read or parsed is never written. The library itself reads the file only\n"
    "while NOXDevelopmentStage is on.\n"
    "\n"
    "On the running application instead of its file:\n"
    "  quorlan-vars --live URL list | get NAME | set NAME VALUE | reset NAME...|--all\n"
    "URL is what the application printed for its web panel, http://HOST:PORT/?token=TOKEN;\n"
    "messages show it without the token. list and get show the values that the application\n"
    "holds. set sends VALUE as text: the application reads it by the variable's own type,\n"
    "refuses what that type does not take, and saves. reset puts the variables named, or\n"
    "with --all every one not at its default and not read-only, back to their defaults in\n"
    "one change, and saves. --file, --testing, --add, --type and --raw are for the file.\n"
    "\n"
    "Exit status: 0 on success, 1 when the file or NAME is not found, 2 on a usage error,\n"
    "a file that cannot be read, parsed or written, a refused value or an application that\n"
    "cannot be reached or does not answer in time; diff gives 0 when the files do not\n"
    "differ, 1 when they do and 2 on any trouble, a missing file included.\n";

const Command kCommands[] = {
    {"path", "[--testing]", 0, 0, "--testing ", "print the file that the library would use now",
     kPathDetails, RunPath},
    {"list", "[--file F] [--testing]", 0, 0, "--file --testing ",
     "show every element: name, value, default flag, tooltip, location", kListDetails, RunList},
    {"get", "NAME [--file F] [--testing]", 1, 0, "--file --testing ",
     "print the stored value text of NAME", kGetDetails, RunGet},
    {"set", "NAME VALUE [--add] [--type T [--raw]] [--file F] [--testing]", 2, 0,
     "--file --testing --add --type --raw ",
     "store VALUE for NAME, not as default; --add for a NAME the file does not hold", kSetDetails,
     RunSet},
    {"reset", "NAME|--all [--file F] [--testing]", 1, 0, "--file --testing --all ",
     "mark NAME (or every element) as default, so the next start uses the declared default",
     kResetDetails, RunReset},
    {"export", "[--changed | --all | --prefix P] [-o FILE] [--file F] [--testing]", 0, 0,
     "--file --testing --changed --all --prefix --output ",
     "write a preset of the changed values (or all, or those under P) to standard output or FILE",
     kExportDetails, RunExport},
    {"apply", "PRESET [--add] [--file F] [--testing]", 1, 0, "--file --testing --add ",
     "merge the values of PRESET into the file; --add for names the file does not hold",
     kApplyDetails, RunApply},
    {"diff", "A [B]", 1, 1, "",
     "print the values that differ between A and B, or those of A not at their default",
     kDiffDetails, RunDiff},
};

// Whether the command works on the stored file, which it then finds by --file or the path rule.
bool UsesStoredFile(const Command& command) { return command.run != RunDiff; }

void PrintCommandUsage(const Command& command, bool details) {
  std::printf("  quorlan-vars %s %s\n      %s\n", command.name, command.operands, command.summary);
  if (details) std::printf("\n%s", command.details);
}

void PrintUsage(const Command* only) {
  std::printf("Usage:\n");
  for (const Command& command : kCommands) {
    if (only == nullptr || only == &command) PrintCommandUsage(command, only != nullptr);
  }
  std::printf("\n%s", kUsageNotes);
}

const Command* FindCommand(const std::string& name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// The commands that take `option`, for a message: "set and apply".
std::string CommandsTaking(const std::string& option) {
  std::vector<std::string> names;
  for (const Command& command : kCommands) {
    if (std::string(command.options).find(option + " ") != std::string::npos) {
      names.push_back(command.name);
    }
  }
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return text;
}

// The first option given that `command` does not take, with the commands that take it.
std::string CheckOptions(const Command& command, const CommandLine& line) {
  const std::pair<bool, const char*> given[] = {
      {line.file.has_value(), "--file"},
      {line.testing, "--testing"},
      {line.add, "--add"},
      {line.type.has_value(), "--type"},
      {line.raw, "--raw"},
      {line.all, "--all"},
      {line.changed, "--changed"},
      {line.prefix.has_value(), "--prefix"},
      {line.output.has_value(), "--output"},
  };
  for (const auto& [present, option] : given) {
    if (!present ||
        std::string(command.options).find(std::string(option) + " ") != std::string::npos) {
      continue;
    }
    const std::string shown = std::string(option) == "--output" ? "-o" : option;
    return std::string(command.name) + " takes no " + shown + "; it is for " +
           CommandsTaking(option);
  }
  return std::string();
}

// What is wrong with the words and options given to `command`, or an empty text.
std::string CheckArguments(const Command& command, const CommandLine& line) {
  const std::string name = command.name;
  if (line.file && line.testing) return "--file and --testing exclude each other";
  const std::string option = CheckOptions(command, line);
  if (!option.empty()) return option;
  if (line.type && !ParseValueType(*line.type)) {
    return "--type takes " + std::string(ValueTypeNames()) + ", not '" + *line.type + "'";
  }
  if (int(line.changed) + int(line.all) + int(line.prefix.has_value()) > 1 && name == "export") {
    return "--changed, --all and --prefix exclude each other";
  }
  const size_t needed = command.operandCount - (line.all && name == "reset" ? 1 : 0);
  if (line.operands.size() < needed || line.operands.size() > needed + command.optionalCount) {
    return name + " takes " + command.operands + "; see quorlan-vars " + name + " --help";
  }
  return std::string();
}

// What a command takes on a running application, for a message.
const char* LiveOperands(const std::string& name) {
  return name == "get"     ? "NAME"
         : name == "set"   ? "NAME VALUE"
         : name == "reset" ? "NAME... or --all"
                           : "no NAME";
}

// What is wrong with `command` on a running application, or an empty text.
std::string CheckLiveArguments(const Command& command, const CommandLine& line) {
  const std::string name = command.name;
  if (name != "list" && name != "get" && name != "set" && name != "reset") {
    return name + " takes no --live; it is for list, get, set and reset";
  }
  if (line.file || line.testing) {
    return "--live works on the running application; --file and --testing name a stored file";
  }
  if (line.add) return "--live adds no variable: the application declares its variables";
  if (line.type || line.raw) {
    return "--live sends VALUE to the application, which checks it by the variable's own type; "
           "--type and --raw are for the file";
  }
  const std::string option = CheckOptions(command, line);
  if (!option.empty()) return option;
  const bool counted = name == "reset" ? line.all == line.operands.empty()
                                       : line.operands.size() == command.operandCount;
  if (!counted) return name + " --live takes " + LiveOperands(name) + "; see quorlan-vars --help";
  return std::string();
}

// The commands on a running application, when this quorlan-vars has them.
int RunLiveCommand([[maybe_unused]] const CommandLine& line) {
#ifdef QUORLAN_VARS_LIVE
  return RunLive(line);
#else
  return Fail(kFailure,
              "this quorlan-vars was built without --live (cpp-httplib and nlohmann-json were "
              "not found)");
#endif
}

// The file the command works on: --file as given, or the library's path rule.
int ResolvePath(const CommandLine& line, std::string& path) {
  if (line.file) {
    path = *line.file;
    return kSuccess;
  }
  NOXUnicodeString built;
  const char* fileName = line.testing ? kVEKUtTestingFileName : kVEKUtStoredFileName;
  if (BuildUserSettingFilePath(fileName, built) != 0) {
    return Fail(kFailure,
                "NOXUserSettingPath is not set or empty: set it to the application's settings "
                "directory, or name the file with --file");
  }
  path.assign(built.ConvertToChar(), static_cast<size_t>(built.GetLengthInByte()));
  return kSuccess;
}

int Run(const CommandLine& line) {
  if (line.version) {
    std::printf("quorlan-vars %s\n", QUORLAN_VERSION);
    return kSuccess;
  }
  if (!line.command) {
    if (!line.help) return Fail(kFailure, "no command given; see quorlan-vars --help");
    PrintUsage(nullptr);
    return kSuccess;
  }
  const Command* command = FindCommand(*line.command);
  if (command == nullptr) {
    return Fail(kFailure, "unknown command '" + *line.command + "'; see quorlan-vars --help");
  }
  if (line.help) {
    PrintUsage(command);
    return kSuccess;
  }
  if (line.live) {
    const std::string error = CheckLiveArguments(*command, line);
    return error.empty() ? RunLiveCommand(line) : Fail(kFailure, error);
  }
  const std::string error = CheckArguments(*command, line);
  if (!error.empty()) return Fail(kFailure, error);
  std::string path;
  if (UsesStoredFile(*command)) {
    if (int status = ResolvePath(line, path)) return status;
  }
  return command->run(line, path);
}

int RunCommandLine(int argc, char** argv) {
  // Names, values and paths are UTF-8 on every platform.
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  std::vector<const char*> texts;
  for (const std::string& argument : arguments) texts.push_back(argument.c_str());
  CommandLine line;
  const std::string error = ParseCommandLine(static_cast<int>(texts.size()), texts.data(), line);
  return error.empty() ? Run(line) : Fail(kFailure, error);
}

}  // namespace

int main(int argc, char** argv) {
  int status;
  // Out of memory anywhere: the file is written whole or not at all, so it is as it was unless
  // the message below says otherwise. The message itself is written without allocating.
  try {
    status = RunCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("quorlan-vars: out of memory; nothing was changed\n", stderr);
    return kFailure;
  } catch (const std::exception& e) {
    std::fputs("quorlan-vars: ", stderr);
    std::fputs(e.what(), stderr);
    std::fputs("; nothing was changed\n", stderr);
    return kFailure;
  }
  // A full disk or a closed pipe must not pass for success.
  if (std::fflush(stdout) != 0) return Fail(kFailure, "cannot write to standard output");
  return status;
}
