// A small host program for tests that need a fresh process: it declares debug variables, changes
// them and prints them, as its arguments say, one step after the other.
//
//   bool:NAME:DEFAULT  int:NAME:DEFAULT  double:NAME:DEFAULT  string:NAME:DEFAULT
//   colour:NAME:DEFAULT   declare a variable (it lives until the program ends or `drop`); a
//                         colour is a class of the test's own, derived from the base class
//   set:NAME:TEXT         SetValueString(TEXT, true)
//   quiet:NAME:TEXT       SetValueString(TEXT, false)
//   reset:NAME            ResetValue(true)
//   override:NAME:TEXT    OverrideValueString(TEXT); prints "refused" when it returns false
//   drop:NAME             destroy the variable
//   testing               VEKUtDebugVariable::SetTesting()
//   env:NAME:VALUE        set an environment variable; unsetenv:NAME removes one
//   loop:NAME:COUNT       COUNT saved changes of an int variable, 0, 1, 2, ...
//   turns:NAME:COUNT      the same, each change once a line arrives on standard input, and
//                         after it "saved N" on standard output: another process sets the pace
//   load:PATH             load a shared library (a module that declares variables)
//   unload:PATH           unload it again
//   list                  one line per registered variable, in the registry's order
//   print                 one line per declared variable: NAME=VALUE|default or NAME=VALUE|changed
//   watch:NAME            subscribe to the changes of NAME until the program ends: each prints
//                         "told NAME=VALUE"
//   batch ... close       the steps between, inside a save batch on the stack (batches nest)
//   exit                  std::exit(0) here: a batch open around it is never closed
//   status                one line of the storage status: "status", then tab-separated
//                         KEY=VALUE fields, the enumerations as their numbers
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "NOXListPtrVEKUtDebugVariable.h"
#include "ProgramArguments.h"
#include "QuorlanSaveBatch.h"
#include "QuorlanStorageStatus.h"
#include "QuorlanSubscription.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "support/ColourVariable.h"
#include "support/ScopedEnvironment.h"

namespace {

std::map<std::string, std::unique_ptr<VEKUtDebugVariable>> gVariables;
std::map<std::string, void*> gModules;
std::vector<QuorlanSubscription> gWatches;

std::unique_ptr<VEKUtDebugVariable> Declare(const std::string& type, const std::string& name,
                                            const std::string& value) {
  NOXUnicodeString text(value.c_str());
  if (type == "bool") {
    return std::make_unique<VEKUtDebugVariableBool>(name.c_str(), "", value == "true", "probe.cpp",
                                                    1);
  }
  if (type == "int") {
    int number = 0;
    text.ConvertToNum(&number, "%d");
    return std::make_unique<VEKUtDebugVariableInt>(name.c_str(), "", number, "probe.cpp", 2);
  }
  if (type == "double") {
    double number = 0;
    text.ConvertToNum(&number, "%le");
    return std::make_unique<VEKUtDebugVariableDouble>(name.c_str(), "", number, "probe.cpp", 3);
  }
  if (type == "string") {
    return std::make_unique<VEKUtDebugVariableString>(name.c_str(), "", text, "probe.cpp", 4);
  }
  if (type == "colour") return std::make_unique<ColourVariable>(name.c_str(), value.c_str());
  return nullptr;
}

// A variable of this program, or else one that a loaded module registered.
VEKUtDebugVariable* Find(const std::string& name) {
  auto it = gVariables.find(name);
  return it != gVariables.end() ? it->second.get() : VEKUtDebugVariable::GetByName(name.c_str());
}

// The steps of subscriptions and batches; false when `verb` is none of them.
bool ReactStep(const std::string& verb, const std::string& name) {
  if (verb == "watch") {
    gWatches.push_back(
        QuorlanSubscription::ToVariable(name.c_str(), [](VEKUtDebugVariable& variable) {
          std::printf("told %s=%s\n", variable.GetName().ConvertToChar(),
                      variable.GetValueString().ConvertToChar());
        }));
  } else if (verb == "exit") {
    std::fflush(stdout);
    std::exit(0);
  } else {
    return false;
  }
  return true;
}

void PrintStatus() {
  const QuorlanStorageStatus status = QuorlanGetStorageStatus();
  std::printf(
      "status\tlocation=%d\ttesting=%d\tdirectory=%s\tfile=%s\tread=%d\tvalues=%d"
      "\treadError=%s\tkept=%d\tsave=%d\tsaveError=%s\twrittenAt=%lld\n",
      static_cast<int>(status.location), status.testing ? 1 : 0, status.directory.ConvertToChar(),
      status.file.ConvertToChar(), static_cast<int>(status.read), status.valuesRead,
      status.readError.ConvertToChar(), status.keptAside ? 1 : 0, static_cast<int>(status.save),
      status.saveError.ConvertToChar(), static_cast<long long>(status.writtenAt));
}

bool Step(const std::string& step) {
  size_t first = step.find(':');
  std::string verb = step.substr(0, first);
  std::string rest = first == std::string::npos ? "" : step.substr(first + 1);
  size_t second = rest.find(':');
  std::string name = rest.substr(0, second);
  std::string value = second == std::string::npos ? "" : rest.substr(second + 1);
  if (ReactStep(verb, name)) return true;
  if (verb == "testing") {
    VEKUtDebugVariable::SetTesting();
  } else if (verb == "status") {
    PrintStatus();
  } else if (verb == "print") {
    for (auto& [key, variable] : gVariables) {
      std::printf("%s=%s|%s\n", key.c_str(), variable->GetValueString().ConvertToChar(),
                  variable->IsDefault() ? "default" : "changed");
    }
  } else if (verb == "env" || verb == "unsetenv") {
    SetEnvironment(name.c_str(), verb == "env" ? value.c_str() : nullptr);
  } else if (verb == "loop") {
    VEKUtDebugVariable* variable = Find(name);
    if (variable == nullptr || variable->ToDbgInt() == nullptr) return false;
    for (int i = 0, count = std::atoi(value.c_str()); i < count; ++i) {
      variable->ToDbgInt()->SetValue(i, true);
    }
  } else if (verb == "turns") {
    VEKUtDebugVariable* variable = Find(name);
    if (variable == nullptr || variable->ToDbgInt() == nullptr) return false;
    std::fflush(stdout);  // what was printed before must reach the other side before the wait
    for (int i = 0, count = std::atoi(value.c_str()); i < count; ++i) {
      for (int c = std::getchar(); c != '\n'; c = std::getchar()) {
        if (c == EOF) return false;
      }
      variable->ToDbgInt()->SetValue(i, true);
      std::printf("saved %d\n", i);
      std::fflush(stdout);
    }
  } else if (verb == "load") {
    void* handle = LoadDynamicLibrary(rest);
    if (handle == nullptr) return false;
    gModules[rest] = handle;
  } else if (verb == "unload") {
    if (!UnloadDynamicLibrary(gModules[rest])) return false;
    gModules.erase(rest);
  } else if (verb == "list") {
    NOXListPtrVEKUtDebugVariable all;
    VEKUtDebugVariable::GetAll(all);
    for (int i = 1; i <= all.Size(); ++i) {
      std::printf("%s=%s\n", all[i]->GetName().ConvertToChar(),
                  all[i]->GetValueString().ConvertToChar());
    }
  } else if (verb == "drop") {
    gVariables.erase(name);
  } else if (verb == "override") {
    VEKUtDebugVariable* variable = Find(name);
    if (variable == nullptr) return false;
    if (!variable->OverrideValueString(value.c_str())) std::printf("refused\n");
  } else if (verb == "set" || verb == "quiet" || verb == "reset") {
    VEKUtDebugVariable* variable = Find(name);
    if (variable == nullptr) return false;
    if (verb == "reset") {
      variable->ResetValue(true);
    } else {
      variable->SetValueString(value.c_str(), verb == "set");
    }
  } else if (auto variable = Declare(verb, name, value)) {
    gVariables[name] = std::move(variable);
  } else {
    return false;
  }
  return true;
}

// Runs the steps from `next` on, up to the end or the "close" of the batch that they are in, and
// moves `next` past them; false when a step cannot be done.
bool Run(const std::vector<std::string>& steps, size_t& next) {
  while (next < steps.size()) {
    const std::string& step = steps[next++];
    if (step == "close") return true;
    if (step == "batch") {
      QuorlanSaveBatch batch;
      if (!Run(steps, next)) return false;
    } else if (!Step(step)) {
      std::fprintf(stderr, "probe: cannot do '%s'\n", step.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  size_t next = 1;
  if (!Run(arguments, next)) return 2;
  std::fflush(stdout);
  return 0;
}
