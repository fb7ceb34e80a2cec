// quorlan-demo: a small host application. It loads a module that declares debug variables, then
// lists them the way a user interface would, or changes one and saves it.
//
//   quorlan-demo                    list every variable and the stored-value file
//   quorlan-demo set NAME VALUE     set a variable from text and save
//   quorlan-demo reset NAME         put a variable's default back and save
//   quorlan-demo reset --all        the same for every variable
//   quorlan-demo --serve [PORT]     serve the web panel on 127.0.0.1 until Enter or Ctrl-C
//
// The library saves silently; after a change the demonstration asks its storage status and says
// where the value went, or why it could not be saved.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "DemoPlatform.h"
#include "DemoSaveCheck.h"
#include "DemoServe.h"
#include "NOXListPtrVEKUtDebugVariable.h"
#include "NOXOfficialVariable.h"
#include "ProgramArguments.h"
#include "QuorlanVersion.h"
#include "VEKUtDebugVariable.h"

namespace {

const char kUsage[] =
    "usage: quorlan-demo                  list the debug variables\n"
    "       quorlan-demo set NAME VALUE   set a variable from text and save it\n"
    "       quorlan-demo reset NAME       put a variable's default back and save\n"
    "       quorlan-demo reset --all      put every default back and save\n"
    "       quorlan-demo --serve [PORT]   serve the web panel on 127.0.0.1 at PORT (0, the\n"
    "                                     default: a free one) until Enter or Ctrl-C\n"
    "       quorlan-demo -h | --help      print this text\n"
    "       quorlan-demo --version        print the version\n"
    "\n"
    "Values are kept in the directory NOXUserSettingPath names while NOXDevelopmentStage is\n"
    "on. Without NOXUserSettingPath the demonstration uses its own directory,\n"
    "$XDG_CONFIG_HOME/quorlan-demo (else ~/.config/quorlan-demo; on Windows\n"
    "%APPDATA%\\quorlan-demo), and turns the stage on unless NOXDevelopmentStage is set.\n"
    "\n"
    "--serve prints \"Web panel: URL\": open it in a browser on this machine to see and edit\n"
    "the variables; Demo.Serve.Seconds, changed by the code, counts the seconds served. The\n"
    "URL's token is new at every start. Only a quorlan-demo built with the web panel has it.\n";

// Control characters would break the table's columns.
std::string Printable(const NOXUnicodeString& text) {
  std::string out;
  for (const char* p = text.ConvertToChar(); *p != '\0'; ++p) {
    if (*p == '\n') {
      out += "\\n";
    } else if (*p == '\t') {
      out += "\\t";
    } else if (*p == '\r') {
      out += "\\r";
    } else {
      out += *p;
    }
  }
  return out;
}

std::vector<VEKUtDebugVariable*> AllVariables() {
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  std::vector<VEKUtDebugVariable*> variables;
  for (int i = 1; i <= all.Size(); ++i) variables.push_back(all[i]);
  return variables;
}

std::string StoredFileText() {
  std::string why;
  const std::string file = DemoStoredFile(why);
  return file.empty() ? "none (" + why + ")" : file;
}

int List() {
  struct Row {
    std::string cells[5];
  };
  std::vector<Row> rows = {{{"NAME", "VALUE", "DEFAULT", "TOOLTIP", "LOCATION"}}};
  for (VEKUtDebugVariable* v : AllVariables()) {
    rows.push_back(
        {{Printable(v->GetName()), Printable(v->GetValueString()), v->IsDefault() ? "yes" : "no",
          Printable(v->GetToolTip()), Printable(v->GetLocation())}});
  }
  size_t width[5] = {};
  for (const Row& row : rows) {
    for (int c = 0; c < 5; ++c) width[c] = std::max(width[c], row.cells[c].size());
  }
  for (const Row& row : rows) {
    std::string line;
    for (int c = 0; c < 5; ++c) {
      line += row.cells[c];
      if (c < 4) line += std::string(width[c] - row.cells[c].size() + 2, ' ');
    }
    std::printf("%s\n", line.c_str());
  }
  std::printf("\nStored-value file: %s\n", StoredFileText().c_str());
  return 0;
}

const char* TypeName(VEKUtDebugVariable* variable) {
  if (variable->ToDbgBool() != nullptr) return "a bool: true, 1, false or 0";
  if (variable->ToDbgInt() != nullptr) return "an int";
  if (variable->ToDbgDouble() != nullptr) return "a double";
  return "text";
}

VEKUtDebugVariable* Find(const char* name) {
  VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(name);
  if (variable == nullptr)
    std::fprintf(stderr, "quorlan-demo: no debug variable named '%s'; quorlan-demo lists them\n",
                 name);
  return variable;
}

// A setter that finds the value unchanged saves nothing, so only a change has a save to report.
void Report(VEKUtDebugVariable* variable, const std::string& before) {
  std::string after = Printable(variable->GetValueString());
  if (after == before) {
    std::printf("%s: unchanged, %s; nothing to save\n", variable->GetName().ConvertToChar(),
                after.c_str());
  } else {
    std::printf("%s: %s -> %s, %s\n", variable->GetName().ConvertToChar(), before.c_str(),
                after.c_str(), DemoCheckSaved().c_str());
  }
}

int Set(const char* name, const char* value) {
  VEKUtDebugVariable* variable = Find(name);
  if (variable == nullptr) return 1;
  std::string before = Printable(variable->GetValueString());
  if (!variable->TrySetValueString(value, true)) {
    std::fprintf(stderr, "quorlan-demo: '%s' is not a value that %s accepts: it holds %s\n", value,
                 name, TypeName(variable));
    return 1;
  }
  Report(variable, before);
  return 0;
}

int Reset(const char* name) {
  std::vector<VEKUtDebugVariable*> variables;
  if (std::strcmp(name, "--all") == 0) {
    variables = AllVariables();
  } else if (VEKUtDebugVariable* variable = Find(name)) {
    variables.push_back(variable);
  } else {
    return 1;
  }
  for (VEKUtDebugVariable* variable : variables) {
    std::string before = Printable(variable->GetValueString());
    variable->ResetValue(true);
    Report(variable, before);
  }
  return 0;
}

// Without a settings directory the demonstration uses a per-user one and turns the development
// stage on for itself, so that its values last from one run to the next.
bool SupplyDefaults() {
  const char* directory = NOXGetOfficialVariable("NOXUserSettingPath");
  if (directory != nullptr && *directory != '\0') return false;
  std::string fallback = DemoDefaultSettingDirectory();
  if (fallback.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::u8path(fallback), error);
  DemoSetEnvironment("NOXUserSettingPath", fallback);
  if (NOXGetOfficialVariable("NOXDevelopmentStage") == nullptr) {
    DemoSetEnvironment("NOXDevelopmentStage", "1");
  }
  return true;
}

// The port of `--serve [PORT]`, from 0 to 65535; -1 when the word is not one.
int ReadPort(const std::string& word) {
  if (word.empty() || word.size() > 5 ||
      word.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  const int port = std::stoi(word);
  return port <= 65535 ? port : -1;
}

// The web panel, when this quorlan-demo was built with it.
int Serve([[maybe_unused]] int port) {
#ifdef QUORLAN_DEMO_SERVE
  return DemoServe(port);
#else
  std::fprintf(stderr,
               "quorlan-demo: this quorlan-demo was built without the web panel (Quorlan::Remote "
               "was not built)\n");
  return 2;
#endif
}

// What is wrong with the arguments, or "" when they make a command.
std::string CheckArguments(const std::vector<std::string>& args) {
  if (args.size() == 1) return std::string();
  const std::string& command = args[1];
  if (command == "--serve") {
    return args.size() == 2 || (args.size() == 3 && ReadPort(args[2]) >= 0)
               ? ""
               : "--serve takes a PORT from 0 to 65535, or none";
  }
  if (command == "set") return args.size() == 4 ? "" : "set takes NAME VALUE";
  if (command == "reset") return args.size() == 3 ? "" : "reset takes NAME or --all";
  return "unknown command '" + command + "'";
}

// `argv` is what main was given, for starting the program again; `args` the same arguments as
// UTF-8 texts.
int Run(int argc, char** argv, const std::vector<std::string>& args) {
  if (args.size() > 1 && (args[1] == "--help" || args[1] == "-h")) {
    std::printf("%s", kUsage);
    return 0;
  }
  if (args.size() > 1 && args[1] == "--version") {
    std::printf("quorlan-demo %s\n", QUORLAN_VERSION);
    return 0;
  }
  const std::string wrong = CheckArguments(args);
  if (!wrong.empty()) {
    std::fprintf(stderr, "quorlan-demo: %s\n%s", wrong.c_str(), kUsage);
    return 2;
  }
  if (SupplyDefaults()) return DemoRunAgain(argc, argv);

  std::string error;
  if (!DemoLoadModule("quorlan_demo_module", error)) {
    std::fprintf(stderr, "quorlan-demo: cannot load the demonstration module: %s\n", error.c_str());
    return 1;
  }
  if (args.size() == 1) return List();
  if (args[1] == "--serve") return Serve(args.size() == 3 ? ReadPort(args[2]) : 0);
  if (args.size() == 4) return Set(args[2].c_str(), args[3].c_str());
  return Reset(args[2].c_str());
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv, ProgramArguments(argc, argv)); }
