// quorlan-vars: reads and edits the stored-value file of the debug variables while the
// application is not running, for instance to take back a stored value that keeps it from
// starting. It reads and writes the file through the same XML layer and path rule as the library.
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "NOXOfficialVariable.h"
#include "NOXTextView.h"
#include "NOXUnicodeString.h"
#include "ProgramArguments.h"
#include "QuorlanVersion.h"
#include "StoredValueFile.h"
#include "ToolMessages.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeXMLParser.h"
#include "ValueType.h"
#include "VariableTable.h"
#include "format/VEKUtStoredFileFormat.h"
#include "format/VEKUtValueText.h"

namespace {

enum ExitStatus { kSuccess = 0, kNotFound = 1, kFailure = 2 };

struct Command {
  const char* name;
  const char* operands;  // as the usage shows them
  size_t operandCount;   // NAME and VALUE words; --all stands in for reset's NAME
  const char* summary;
  const char* details;  // what `quorlan-vars COMMAND --help` adds
  int (*run)(const CommandLine& line, const std::string& path);
};

const char kUsageNotes[] =
    "Options:\n"
    "  --file F    use the file F instead of the one the library would use\n"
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
    "Exit status: 0 on success, 1 when the file or NAME is not found, 2 on a usage error or\n"
    "a file that cannot be read, parsed or written.\n";

// Every failure is one line on standard error, so that scripts can show it as it is.
int Fail(int status, const std::string& message) {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(stderr, "quorlan-vars: %s\n", line.c_str());
  return status;
}

int Load(const std::string& path, bool missingIsEmpty, std::vector<StoredElement>& elements) {
  std::string error;
  const long status = ReadStoredValueFile(path, elements, error);
  if (status == VEKMpeXMLParser::STATUS_OK) return kSuccess;
  if (status == VEKMpeXMLParser::STATUS_NOT_FOUND) {
    return missingIsEmpty ? kSuccess : Fail(kNotFound, NoFileMessage(path));
  }
  return Fail(kFailure, "cannot read " + error + ReadFailureAdvice(status, path));
}

int Store(const std::string& path, const std::vector<StoredElement>& elements) {
  std::string error;
  if (WriteStoredValueFile(path, elements, error) < 0) {
    return Fail(kFailure, "cannot write " + error);
  }
  return kSuccess;
}

// Applies `change` to every element named `name`; false when there is none.
template <typename Change>
bool ChangeNamed(std::vector<StoredElement>& elements, const std::string& name, Change change) {
  bool found = false;
  for (StoredElement& element : elements) {
    if (element.Get(kName) != name) continue;
    change(element);
    found = true;
  }
  return found;
}

int NoVariable(const std::string& name, const std::string& path,
               const std::vector<StoredElement>& elements, bool canAdd = false) {
  return Fail(kNotFound, NoVariableMessage(name, path, elements, canAdd));
}

// A note rather than a failure: the path is still the one the library would use once the stage
// is on, and scripts read it from standard output.
int RunPath(const CommandLine&, const std::string& path) {
  std::printf("%s\n", path.c_str());
  if (NOXDevelopmentStage(0) == 0) std::fprintf(stderr, "quorlan-vars: %s\n", StageOffNote());
  return kSuccess;
}

int RunList(const CommandLine&, const std::string& path) {
  std::vector<StoredElement> elements;
  if (int status = Load(path, false, elements)) return status;
  std::fputs(FormatVariableTable(elements).c_str(), stdout);
  return kSuccess;
}

int RunGet(const CommandLine& line, const std::string& path) {
  std::vector<StoredElement> elements;
  if (int status = Load(path, false, elements)) return status;
  const std::string& name = line.operands[0];
  // The last one, because the library lets the last of several elements win.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->Get(kName) != name) continue;
    const std::string value = it->Get(kValue) + (it->IsDefault() ? kNotUsedNote : "") + "\n";
    std::fwrite(value.data(), 1, value.size(), stdout);
    return kSuccess;
  }
  return NoVariable(name, path, elements);
}

int RunSet(const CommandLine& line, const std::string& path) {
  std::vector<StoredElement> elements;
  if (int status = Load(path, line.add, elements)) return status;
  const std::string& name = line.operands[0];
  const std::string& value = line.operands[1];
  if (!CanCarryText(name) || !CanCarryText(value)) {
    return Fail(kFailure,
                "NAME and VALUE must be UTF-8 without control characters other than "
                "tab, line feed and carriage return, which XML 1.0 cannot hold");
  }
  ValueCheck check;
  if (line.type) check = CheckValueText(*ParseValueType(*line.type), value, line.raw);
  if (!check.refusal.empty()) return Fail(kFailure, check.refusal + "; nothing was changed");
  std::optional<std::string> before;
  const bool found = ChangeNamed(elements, name, [&value, &before](StoredElement& element) {
    before = ShownValue(element);
    element.Set(kValue, value);
    element.Set(kIsDefault, IsDefaultText(false));
  });
  if (!found && !line.add) return NoVariable(name, path, elements, true);
  if (!found) elements.push_back(StoredElement::ForName(name, value));
  if (int status = Store(path, elements)) return status;
  PrintSetConfirmation(name, before, value, path, line.type.has_value(), check.note);
  return kSuccess;
}

// reset --all on a file that does not parse: the file is kept as FILE.bad, as the library keeps
// one, and an empty file takes its place, so every variable starts at its default. Returns
// whether it did that; any other state of the file is left to the normal path.
bool StartsOverUnparsable(const std::string& path, int& status) {
  std::vector<StoredElement> elements;
  std::string error;
  if (ReadStoredValueFile(path, elements, error) != VEKMpeXMLParser::STATUS_PARSE_ERROR) {
    return false;
  }
  const std::string aside = path + ".bad";
  std::string bytes;
  if (VEKMpeByteFile::ReadRegularFile(NOXTextOf(path), bytes) != VEKMpeByteFile::Result::kOk ||
      VEKMpeByteFile::ReplaceWithBytes(NOXTextOf(aside), bytes) != VEKMpeByteFile::Result::kOk) {
    status = Fail(kFailure, "cannot keep the unparsable '" + path + "' as '" + aside +
                                "', so it was left as it is: " + error);
    return true;
  }
  status = Store(path, {});
  if (status == kSuccess) {
    std::printf(
        "%s did not parse (%s); kept it as %s and started an empty file: every "
        "variable starts at its declared default\n",
        path.c_str(), error.c_str(), aside.c_str());
  }
  return true;
}

int RunReset(const CommandLine& line, const std::string& path) {
  std::vector<StoredElement> elements;
  int status = kSuccess;
  if (line.all && StartsOverUnparsable(path, status)) return status;
  if ((status = Load(path, false, elements))) return status;
  size_t changed = 0;
  const auto markDefault = [&changed](StoredElement& element) {
    if (!element.IsDefault()) ++changed;
    element.Set(kIsDefault, IsDefaultText(true));
  };
  if (line.all) {
    for (StoredElement& element : elements) markDefault(element);
  } else if (!ChangeNamed(elements, line.operands[0], markDefault)) {
    return NoVariable(line.operands[0], path, elements);
  }
  if ((status = Store(path, elements))) return status;
  PrintResetConfirmation(line.all ? std::string() : line.operands[0], changed, elements.size(),
                         path);
  return kSuccess;
}

const Command kCommands[] = {
    {"path", "[--testing]", 0, "print the file that the library would use now", kPathDetails,
     RunPath},
    {"list", "[--file F] [--testing]", 0,
     "show every element: name, value, default flag, tooltip, location", kListDetails, RunList},
    {"get", "NAME [--file F] [--testing]", 1, "print the stored value text of NAME", kGetDetails,
     RunGet},
    {"set", "NAME VALUE [--add] [--type T [--raw]] [--file F] [--testing]", 2,
     "store VALUE for NAME, not as default; --add for a NAME the file does not hold", kSetDetails,
     RunSet},
    {"reset", "NAME|--all [--file F] [--testing]", 1,
     "mark NAME (or every element) as default, so the next start uses the declared default",
     kResetDetails, RunReset},
};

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

// What is wrong with the words and options given to `command`, or an empty text.
std::string CheckArguments(const Command& command, const CommandLine& line) {
  const std::string name = command.name;
  if (line.file && line.testing) return "--file and --testing exclude each other";
  if (line.file && name == "path") return "path takes no --file";
  if (line.all && name != "reset") return "--all is only for reset";
  if (line.add && name != "set") return "--add is only for set";
  if (line.raw && name != "set") return "--raw is only for set";
  if (line.type && name != "set") return "--type is only for set";
  if (line.type && !ParseValueType(*line.type)) {
    return "--type takes " + std::string(ValueTypeNames()) + ", not '" + *line.type + "'";
  }
  if (line.operands.size() != command.operandCount - (line.all ? 1 : 0)) {
    return name + " takes " + command.operands + "; see quorlan-vars " + name + " --help";
  }
  return std::string();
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
  const std::string error = CheckArguments(*command, line);
  if (!error.empty()) return Fail(kFailure, error);
  std::string path;
  if (int status = ResolvePath(line, path)) return status;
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
