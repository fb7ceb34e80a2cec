// A module that declares debug variables, for the fault-injection harness: loading it loads the
// library, so the start-up read and every variable's construction run under whatever faults the
// harness armed first. Its two entry points check, with the faults off, what a start and a run
// of saves left in memory and on disk.
#include <fiu-control.h>
#include <fiu.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <new>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "QuorlanStorageStatus.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

namespace {

using Values = std::map<std::string, std::string>;

constexpr int kInts = 12;

// Every text handed to a constructor here is short enough to be built without an allocation, so
// that what fails while the module loads fails inside the library, not in this module's code.
VEKUtDebugVariableString gLong("Fault.Long", "long text", "", "fault.cpp", __LINE__);
VEKUtDebugVariableString gShort("Fault.Short", "short text", "none", "fault.cpp", __LINE__);

// Built in place by a static object after the two texts, for the same reason.
alignas(VEKUtDebugVariableInt) unsigned char gIntStorage[kInts][sizeof(VEKUtDebugVariableInt)];
VEKUtDebugVariableInt* gInts[kInts];
struct Declared {
  Declared() {
    for (int i = 0; i < kInts; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "Fault.Int%02d", i);
      gInts[i] = new (gIntStorage[i]) VEKUtDebugVariableInt(name, "", -1, "fault.cpp", i);
    }
  }
} gDeclared;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What the file holds: name to value, when it is well-formed and every element carries all six
// attributes (nothing when there is no file); false otherwise.
bool ReadFile(const std::string& path, Values& values) {
  values.clear();
  if (!std::ifstream(path)) return true;
  pugi::xml_document xml;
  if (!xml.load_file(path.c_str())) return false;
  for (pugi::xml_node e : xml.document_element().children("VEKUtDebugVariable")) {
    for (const char* a : {"Name", "ToolTip", "Value", "IsDefault", "File", "Line"}) {
      if (!e.attribute(a)) return false;
    }
    values[e.attribute("Name").value()] = e.attribute("Value").value();
  }
  return true;
}

// What a save now must write: every registered variable of this module with its value.
Values InMemory() {
  Values values;
  for (VEKUtDebugVariable* v :
       {static_cast<VEKUtDebugVariable*>(&gLong), static_cast<VEKUtDebugVariable*>(&gShort)}) {
    if (VEKUtDebugVariable::GetByName(v->GetName()) == v) {
      values[v->GetName().ConvertToChar()] = v->GetValueString().ConvertToChar();
    }
  }
  for (VEKUtDebugVariableInt* v : gInts) {
    if (VEKUtDebugVariable::GetByName(v->GetName()) == v) {
      values[v->GetName().ConvertToChar()] = v->GetValueString().ConvertToChar();
    }
  }
  return values;
}

int Problem(const char* what, int run) {
  std::printf("problem: %s (run %d)\n", what, run);
  return 1;
}

}  // namespace

// After a start under faults: either every registered variable took over its stored value, or
// the file is kept whole as ".bad" at the first save. Prints one line of counts; returns the
// number of problems.
extern "C" __attribute__((visibility("default"))) int QuorlanFaultCheckStart(
    const char* file, const char* storedText) {
  const std::string earlier = Slurp(file);
  int unregistered = 0;
  for (VEKUtDebugVariableInt* v : gInts)
    unregistered += VEKUtDebugVariable::GetByName(v->GetName()) != v;
  bool all = gLong.GetValue() == storedText && gShort.GetValue() == "stored";
  for (int i = 0; i < kInts; ++i) all = all && gInts[i]->GetValue() == 1000 + i;
  gShort.SetValue(gShort.GetValue() == "after" ? "after2" : "after", true);
  Values saved;
  int problems = 0;
  if (!ReadFile(file, saved)) problems += Problem("the save wrote no whole file", 0);
  if (saved != InMemory()) problems += Problem("the file does not hold the values in memory", 0);
  const std::string bad = Slurp(std::string(file) + ".bad");
  if (!all && bad != earlier) problems += Problem("values lost without a .bad copy", 0);
  // The status must tell the two outcomes apart as the values do.
  const QuorlanStorageStatus status = QuorlanGetStorageStatus();
  // A variable left out of the registry keeps the file back as well.
  const bool allRegistered = unregistered == 0 &&
                             VEKUtDebugVariable::GetByName("Fault.Long") == &gLong &&
                             VEKUtDebugVariable::GetByName("Fault.Short") == &gShort;
  if (all && allRegistered && status.read != QuorlanStartupRead::kRead) {
    problems += Problem("the status does not say that the file was read", 0);
  }
  if (!all && (status.read == QuorlanStartupRead::kRead || !status.keptAside)) {
    problems += Problem("the status does not say that the file was kept aside", 0);
  }
  if (status.save != QuorlanSaveResult::kWritten) {
    problems += Problem("the status does not say that the save wrote", 0);
  }
  std::printf("start: %s, %d unregistered\n",
              all              ? "read"
              : bad == earlier ? "kept aside"
                               : "lost",
              unregistered);
  return problems;
}

// `runs` saved changes, each under the faults of `family` with `probability`. After each, with
// the faults off: no exception escaped, memory holds what was set (a text set may be refused),
// the file holds the values of before the change or after it, whole.
extern "C" __attribute__((visibility("default"))) int QuorlanFaultSaves(const char* file,
                                                                        const char* family,
                                                                        double probability,
                                                                        int runs) {
  int problems = 0, refused = 0, unchanged = 0, outOfMemory = 0, systemRefused = 0;
  Values before;
  ReadFile(file, before);
  for (int run = 0; run < runs; ++run) {
    const std::string text(run % 2 == 0 ? 40000 : 3, static_cast<char>('a' + run % 26));
    const NOXUnicodeString value(text.c_str(), static_cast<int>(text.size()));
    const NOXUnicodeString old = gLong.GetValue();
    const int number = run;
    fiu_enable_random(family, 1, nullptr, 0, static_cast<float>(probability));
    bool escaped = false;
    try {
      // One save for both changes, so that the file has one earlier and one new state.
      gInts[run % kInts]->SetValue(number, false);
      gLong.SetValue(value, true);
    } catch (...) {
      escaped = true;
    }
    fiu_disable(family);
    if (escaped) problems += Problem("an exception escaped", run);
    if (gInts[run % kInts]->GetValue() != number) problems += Problem("a set was not made", run);
    if (gLong.GetValue() != value) {
      ++refused;
      if (gLong.GetValue() != old) problems += Problem("a refused set changed the value", run);
    }
    Values after;
    if (!ReadFile(file, after)) {
      problems += Problem("the file is not whole", run);
      continue;
    }
    if (after == before) {
      ++unchanged;
    } else if (after != InMemory()) {
      problems += Problem("the file is neither the earlier one nor the new one", run);
    }
    // A changed file was written by this run's save, whose status must say so.
    const QuorlanSaveResult saved = QuorlanGetStorageStatus().save;
    if (after != before && saved != QuorlanSaveResult::kWritten) {
      problems += Problem("the file changed but the status says the save failed", run);
    }
    outOfMemory += saved == QuorlanSaveResult::kOutOfMemory;
    systemRefused += saved != QuorlanSaveResult::kOutOfMemory &&
                     saved != QuorlanSaveResult::kWritten && saved != QuorlanSaveResult::kNone;
    before = after;
  }
  std::printf(
      "saves: %d runs, %d sets refused, %d saves not written (status: %d out of memory, "
      "%d refused by the system)\n",
      runs, refused, unchanged, outOfMemory, systemRefused);
  return problems;
}
