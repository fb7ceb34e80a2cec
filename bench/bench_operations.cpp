// The per-operation comparison for one N: Quorlan, gflags and Abseil flags measured in the same
// process, each on its own N variables with the same names. Every benchmark reports its cost
// per operation through items_per_second; scripts/bench.sh turns that into the table.
//
//   bench_operations_1000 --benchmark_filter='lookup/.*' --benchmark_min_time=0.1
//
// Saved changes need a writable directory: BENCH_SAVE_DIR (default: a fresh one under /tmp).
// The read floor needs the stored-value file of N non-default values: BENCH_STORE_DIR.
// BENCH_ITERATIONS=<n> runs every benchmark exactly n times, for callgrind.
#include <benchmark/benchmark.h>
#include <gflags/gflags.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchValues.h"
#include "BenchVariables.h"
#include "NOXListPtrVEKUtDebugVariable.h"
#include "QuorlanSaveBatch.h"
#include "QuorlanSubscription.h"
#include "ReadFloor.h"
#include "SaveFloor.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "absl/flags/commandlineflag.h"
#include "absl/flags/flag.h"
#include "absl/flags/reflection.h"

namespace {

// The drawn variables and every argument the operations pass, prepared before any timing so
// that a measured loop only calls the system under test.
struct Workload {
  const BenchVariables& quorlan = *BenchVariables_quorlan();
  const BenchVariables& gflags = *BenchVariables_gflags();
  const BenchVariables& absl = *BenchVariables_absl();
  std::vector<int> draws;  // variable indices
  std::vector<std::string> names;
  std::vector<NOXUnicodeString> keys;
  std::vector<absl::string_view> views;
  std::vector<std::string> texts[2];
  std::vector<NOXUnicodeString> quorlanTexts[2];
  std::vector<NOXUnicodeString> quorlanStrings[2];
  std::vector<std::string> strings[2];
  std::vector<bool> bools[2];
  std::vector<int> ints[2];
  std::vector<double> doubles[2];
  BenchPhases quorlanPhases{0}, gflagsPhases{0}, abslPhases{0}, floorPhases{0};

  Workload() {
    const int count = quorlan.count;
    draws = DrawDistinct(count, DrawCount(count), 0xD1CE5EEDULL);
    for (int index : draws) {
      names.emplace_back(quorlan.names[index]);
      keys.emplace_back(quorlan.names[index]);
      for (int which = 0; which < 2; ++which) {
        texts[which].push_back(AlternateText(quorlan, index, which));
        quorlanTexts[which].emplace_back(texts[which].back().c_str());
        strings[which].push_back(AlternateString(quorlan, index, which));
        quorlanStrings[which].emplace_back(strings[which].back().c_str());
        bools[which].push_back(AlternateBool(quorlan, index, which));
        ints[which].push_back(AlternateInt(quorlan, index, which));
        doubles[which].push_back(AlternateDouble(quorlan, index, which));
      }
    }
    for (const std::string& name : names) views.emplace_back(name);
    quorlanPhases = gflagsPhases = abslPhases = floorPhases = BenchPhases(draws.size());
  }
  int Type(size_t slot) const { return quorlan.types[draws[slot]]; }
};

Workload& GetWorkload() {
  static Workload workload;
  return workload;
}

// Counts one operation per loop pass, cycling through the drawn variables.
template <class Operation>
void Cycle(benchmark::State& state, Operation operation) {
  const size_t slots = GetWorkload().draws.size();
  size_t slot = 0;
  for (auto _ : state) {
    operation(slot);
    if (++slot == slots) slot = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// --- Lookup by name ---------------------------------------------------------------------

void LookupQuorlan(benchmark::State& state) {
  const Workload& w = GetWorkload();
  Cycle(state,
        [&](size_t s) { benchmark::DoNotOptimize(VEKUtDebugVariable::GetByName(w.keys[s])); });
}

void LookupGflags(benchmark::State& state) {
  const Workload& w = GetWorkload();
  gflags::CommandLineFlagInfo info;
  Cycle(state, [&](size_t s) {
    benchmark::DoNotOptimize(gflags::GetCommandLineFlagInfo(w.names[s].c_str(), &info));
  });
}

void LookupAbsl(benchmark::State& state) {
  const Workload& w = GetWorkload();
  Cycle(state, [&](size_t s) { benchmark::DoNotOptimize(absl::FindCommandLineFlag(w.views[s])); });
}

// --- Typed set by name ------------------------------------------------------------------

void SetQuorlanTyped(Workload& w, size_t s, bool save) {
  const int which = w.quorlanPhases.Flip(s);
  const NOXUnicodeString& name = w.keys[s];
  bool found = false;
  switch (w.Type(s)) {
    case kBenchBool:
      found = VEKUtDebugVariable::SetValue(name, static_cast<bool>(w.bools[which][s]), save);
      break;
    case kBenchInt:
      found = VEKUtDebugVariable::SetValue(name, w.ints[which][s], save);
      break;
    case kBenchDouble:
      found = VEKUtDebugVariable::SetValue(name, w.doubles[which][s], save);
      break;
    default:
      found = VEKUtDebugVariable::SetValue(name, w.quorlanStrings[which][s], save);
  }
  benchmark::DoNotOptimize(found);
}

void SetTypedQuorlan(benchmark::State& state) {
  Workload& w = GetWorkload();
  Cycle(state, [&](size_t s) { SetQuorlanTyped(w, s, false); });
}

// gflags has no typed setter by name: its only one takes the value as text.
void SetTypedGflags(benchmark::State& state) {
  Workload& w = GetWorkload();
  Cycle(state, [&](size_t s) {
    const int which = w.gflagsPhases.Flip(s);
    benchmark::DoNotOptimize(
        gflags::SetCommandLineOption(w.names[s].c_str(), w.texts[which][s].c_str()));
  });
}

// Abseil sets typed values through the flag object only: the name is looked up, then the
// object that the declaration gave is set.
void SetTypedAbsl(benchmark::State& state) {
  Workload& w = GetWorkload();
  Cycle(state, [&](size_t s) {
    const int which = w.abslPhases.Flip(s);
    benchmark::DoNotOptimize(absl::FindCommandLineFlag(w.views[s]));
    void* object = w.absl.objects[w.draws[s]];
    switch (w.Type(s)) {
      case kBenchBool:
        absl::SetFlag(static_cast<absl::Flag<bool>*>(object), w.bools[which][s]);
        break;
      case kBenchInt:
        absl::SetFlag(static_cast<absl::Flag<int32_t>*>(object), w.ints[which][s]);
        break;
      case kBenchDouble:
        absl::SetFlag(static_cast<absl::Flag<double>*>(object), w.doubles[which][s]);
        break;
      default:
        absl::SetFlag(static_cast<absl::Flag<std::string>*>(object), w.strings[which][s]);
    }
  });
}

// --- Set from text by name --------------------------------------------------------------

void SetTextQuorlan(benchmark::State& state) {
  Workload& w = GetWorkload();
  Cycle(state, [&](size_t s) {
    const int which = w.quorlanPhases.Flip(s);
    VEKUtDebugVariable::GetByName(w.keys[s])->SetValueString(w.quorlanTexts[which][s], false);
  });
}

void SetTextGflags(benchmark::State& state) {
  Workload& w = GetWorkload();
  Cycle(state, [&](size_t s) {
    const int which = w.gflagsPhases.Flip(s);
    benchmark::DoNotOptimize(
        gflags::SetCommandLineOption(w.names[s].c_str(), w.texts[which][s].c_str()));
  });
}

void SetTextAbsl(benchmark::State& state) {
  Workload& w = GetWorkload();
  std::string error;
  Cycle(state, [&](size_t s) {
    const int which = w.abslPhases.Flip(s);
    benchmark::DoNotOptimize(
        absl::FindCommandLineFlag(w.views[s])->ParseFrom(w.texts[which][s], &error));
  });
}

// --- Typed read ---------------------------------------------------------------------------

// A few dozen variables of each scalar type, all in the cache: the cost of the read itself.
// They are taken in declaration order, which is their order in memory, so that each system's
// objects span as few pages as they can.
constexpr size_t kReadsPerType = 64;

struct ReadSet {
  std::vector<void*> bools, ints, doubles;
};

ReadSet PickReads(const BenchVariables& table) {
  ReadSet set;
  for (int index = 0; index < table.count; ++index) {
    std::vector<void*>* into = table.types[index] == kBenchBool     ? &set.bools
                               : table.types[index] == kBenchInt    ? &set.ints
                               : table.types[index] == kBenchDouble ? &set.doubles
                                                                    : nullptr;
    if (into != nullptr && into->size() < kReadsPerType) into->push_back(table.objects[index]);
  }
  return set;
}

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Integer sums, so that no floating-point dependency chain hides the loads.
template <class B, class I, class D>
void ReadLoop(benchmark::State& state, const ReadSet& set, B readBool, I readInt, D readDouble) {
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (void* p : set.bools) sum += readBool(p) ? 1 : 0;
    for (void* p : set.ints) sum += static_cast<std::uint64_t>(readInt(p));
    for (void* p : set.doubles) sum += Bits(readDouble(p));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(
      state.iterations() *
      static_cast<int64_t>(set.bools.size() + set.ints.size() + set.doubles.size()));
}

void ReadQuorlan(benchmark::State& state) {
  const ReadSet set = PickReads(GetWorkload().quorlan);
  ReadLoop(
      state, set, [](void* p) { return static_cast<VEKUtDebugVariableBool*>(p)->GetValue(); },
      [](void* p) { return static_cast<VEKUtDebugVariableInt*>(p)->GetValue(); },
      [](void* p) { return static_cast<VEKUtDebugVariableDouble*>(p)->GetValue(); });
}

void ReadGflags(benchmark::State& state) {
  const ReadSet set = PickReads(GetWorkload().gflags);
  ReadLoop(
      state, set, [](void* p) { return *static_cast<bool*>(p); },
      [](void* p) { return *static_cast<int32_t*>(p); },
      [](void* p) { return *static_cast<double*>(p); });
}

void ReadAbsl(benchmark::State& state) {
  const ReadSet set = PickReads(GetWorkload().absl);
  ReadLoop(
      state, set, [](void* p) { return absl::GetFlag(*static_cast<absl::Flag<bool>*>(p)); },
      [](void* p) { return absl::GetFlag(*static_cast<absl::Flag<int32_t>*>(p)); },
      [](void* p) { return absl::GetFlag(*static_cast<absl::Flag<double>*>(p)); });
}

// Plain values of the same types, one in each object of about a debug variable's size, as many
// as the debug variables read.
struct PlainObject {
  char before[104];
  bool boolValue;
  int intValue;
  double doubleValue;
};

void ReadPlain(benchmark::State& state) {
  const ReadSet like = PickReads(GetWorkload().quorlan);
  static std::vector<PlainObject> objects(3 * kReadsPerType);
  ReadSet set;
  for (size_t i = 0; i < kReadsPerType; ++i) {
    if (i >= like.bools.size() || i >= like.ints.size() || i >= like.doubles.size()) break;
    set.bools.push_back(&objects[3 * i].boolValue);
    set.ints.push_back(&objects[3 * i + 1].intValue);
    set.doubles.push_back(&objects[3 * i + 2].doubleValue);
  }
  ReadLoop(
      state, set, [](void* p) { return *static_cast<bool*>(p); },
      [](void* p) { return *static_cast<int*>(p); },
      [](void* p) { return *static_cast<double*>(p); });
}

// --- All variables in name order --------------------------------------------------------

void ListQuorlan(benchmark::State& state) {
  for (auto _ : state) {
    NOXListPtrVEKUtDebugVariable all(0);
    VEKUtDebugVariable::GetAll(all);
    benchmark::DoNotOptimize(all.Size());
  }
  state.SetItemsProcessed(state.iterations());
}

// gflags sorts by file, then by name, and copies every field of every flag.
void ListGflags(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<gflags::CommandLineFlagInfo> all;
    gflags::GetAllFlags(&all);
    benchmark::DoNotOptimize(all.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void ListAbsl(benchmark::State& state) {
  for (auto _ : state) {
    const auto flags = absl::GetAllFlags();
    std::vector<absl::CommandLineFlag*> all;
    all.reserve(flags.size());
    for (const auto& entry : flags) all.push_back(entry.second);
    std::sort(all.begin(), all.end(), [](absl::CommandLineFlag* a, absl::CommandLineFlag* b) {
      return a->Name() < b->Name();
    });
    benchmark::DoNotOptimize(all.data());
  }
  state.SetItemsProcessed(state.iterations());
}

// --- A saved change: the whole file rewritten -------------------------------------------

std::string& SaveDirectory() {
  static std::string directory = [] {
    const char* given = getenv("BENCH_SAVE_DIR");
    if (given != nullptr && *given != '\0') return std::string(given);
    char pattern[] = "/tmp/quorlan-bench-XXXXXX";
    return std::string(mkdtemp(pattern) != nullptr ? pattern : "/tmp");
  }();
  return directory;
}

void EnterDevelopmentStage() {
  setenv("NOXDevelopmentStage", "1", 1);
  setenv("NOXUserSettingPath", SaveDirectory().c_str(), 1);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The floor starts from the values the debug variables hold, so its first file must equal the
// one Quorlan writes: a check that both build the same document.
SaveFloor MakeFloor() {
  const BenchVariables& table = GetWorkload().quorlan;
  std::vector<FloorRecord> records(static_cast<size_t>(table.count));
  for (int i = 0; i < table.count; ++i) {
    FloorRecord& r = records[static_cast<size_t>(i)];
    auto* variable = static_cast<VEKUtDebugVariable*>(table.objects[i]);
    r.name = variable->GetName().ConvertToChar();
    r.toolTip = variable->GetToolTip().ConvertToChar();
    r.file = variable->GetFile().ConvertToChar();
    r.line = variable->GetLine();
    r.type = static_cast<BenchType>(table.types[i]);
    if (r.type == kBenchBool) {
      r.boolValue = variable->ToDbgBool()->GetValue();
      r.boolDefault = table.numericDefaults[i] != 0;
    } else if (r.type == kBenchInt) {
      r.intValue = variable->ToDbgInt()->GetValue();
      r.intDefault = static_cast<int>(table.numericDefaults[i]);
    } else if (r.type == kBenchDouble) {
      r.doubleValue = variable->ToDbgDouble()->GetValue();
      r.doubleDefault = table.numericDefaults[i];
    } else {
      r.stringValue = variable->ToDbgString()->GetValue().ConvertToChar();
      r.stringDefault = table.stringDefaults[i];
    }
  }
  return SaveFloor(std::move(records));
}

SaveFloor& GetFloor() {
  static SaveFloor floor = [] {
    EnterDevelopmentStage();
    SetQuorlanTyped(GetWorkload(), 0, true);  // a change, so Quorlan writes its file
    SaveFloor made = MakeFloor();
    const std::string floorPath = SaveDirectory() + "/floor.xml";
    made.Save(floorPath);
    if (ReadFile(floorPath) != ReadFile(SaveDirectory() + "/VEKUtDebugVariables.xml")) {
      std::fprintf(stderr, "the floor does not write the document Quorlan writes\n");
      std::exit(1);
    }
    return made;
  }();
  return floor;
}

void SaveQuorlan(benchmark::State& state) {
  GetFloor();
  Workload& w = GetWorkload();
  Cycle(state, [&](size_t s) { SetQuorlanTyped(w, s, true); });
}

void SaveFloorPugixml(benchmark::State& state) {
  SaveFloor& floor = GetFloor();
  Workload& w = GetWorkload();
  const std::string path = SaveDirectory() + "/floor.xml";
  Cycle(state, [&](size_t s) {
    const int which = w.floorPhases.Flip(s);
    FloorRecord& r = floor.Record(w.draws[s]);
    switch (r.type) {
      case kBenchBool:
        r.boolValue = w.bools[which][s];
        break;
      case kBenchInt:
        r.intValue = w.ints[which][s];
        break;
      case kBenchDouble:
        r.doubleValue = w.doubles[which][s];
        break;
      default:
        r.stringValue = w.strings[which][s];
    }
    benchmark::DoNotOptimize(floor.Save(path));
  });
}

// AppendFlagsIntoFile appends, so the file is removed first to keep it one copy long.
void SaveGflags(benchmark::State& state) {
  Workload& w = GetWorkload();
  const std::string path = SaveDirectory() + "/gflags.flags";
  Cycle(state, [&](size_t s) {
    const int which = w.gflagsPhases.Flip(s);
    gflags::SetCommandLineOption(w.names[s].c_str(), w.texts[which][s].c_str());
    unlink(path.c_str());
    benchmark::DoNotOptimize(gflags::AppendFlagsIntoFile(path, "bench"));
  });
}

// --- Changes told to subscriptions; saved changes in a batch -----------------------------

// Sets the drawn variable through its object, the path that every setter takes, without a save.
void SetQuorlanObject(Workload& w, size_t s) {
  const int which = w.quorlanPhases.Flip(s);
  void* object = w.quorlan.objects[w.draws[s]];
  switch (w.Type(s)) {
    case kBenchBool:
      static_cast<VEKUtDebugVariableBool*>(object)->SetValue(w.bools[which][s], false);
      break;
    case kBenchInt:
      static_cast<VEKUtDebugVariableInt*>(object)->SetValue(w.ints[which][s], false);
      break;
    case kBenchDouble:
      static_cast<VEKUtDebugVariableDouble*>(object)->SetValue(w.doubles[which][s], false);
      break;
    default:
      static_cast<VEKUtDebugVariableString*>(object)->SetValue(w.quorlanStrings[which][s], false);
  }
}

void SetObjectQuorlan(benchmark::State& state) {
  Workload& w = GetWorkload();
  Cycle(state, [&](size_t s) { SetQuorlanObject(w, s); });
}

// The same with 1,000 subscriptions to other variables, half by name and half by prefix: what
// each change pays for subscriptions that it does not reach.
void SetObjectWatchedQuorlan(benchmark::State& state) {
  std::vector<QuorlanSubscription> elsewhere;
  int told = 0;
  for (int i = 0; i < 500; ++i) {
    const std::string name = "Elsewhere.Variable" + std::to_string(i);
    elsewhere.push_back(
        QuorlanSubscription::ToVariable(name.c_str(), [&told](VEKUtDebugVariable&) { ++told; }));
    elsewhere.push_back(QuorlanSubscription::ToPrefix(("Elsewhere" + std::to_string(i)).c_str(),
                                                      [&told](VEKUtDebugVariable&) { ++told; }));
  }
  SetObjectQuorlan(state);
  if (told != 0) state.SkipWithError("a change reached a subscription to another variable");
}

constexpr int kSetsPerBatch = 100;

// kSetsPerBatch saved sets per iteration, inside one batch or each writing the whole file.
void SavedSets(benchmark::State& state, bool batched) {
  GetFloor();  // the development stage, and a check that the file is written
  Workload& w = GetWorkload();
  const size_t slots = w.draws.size();
  size_t slot = 0;
  for (auto _ : state) {
    std::optional<QuorlanSaveBatch> batch;
    if (batched) batch.emplace();
    for (int i = 0; i < kSetsPerBatch; ++i) {
      SetQuorlanTyped(w, slot, true);
      if (++slot == slots) slot = 0;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void SaveBatchQuorlan(benchmark::State& state) { SavedSets(state, true); }
void SaveUnbatchedQuorlan(benchmark::State& state) { SavedSets(state, false); }

// --- The start-up read's floor: pugixml load, walk, std::map find, parse ----------------

// Reports its cost per stored value, as the start-up read is reported.
void ReadFloorPugixml(benchmark::State& state) {
  const char* directory = getenv("BENCH_STORE_DIR");
  if (directory == nullptr || *directory == '\0') {
    state.SkipWithError("BENCH_STORE_DIR names no directory");
    return;
  }
  const std::string path = std::string(directory) + "/VEKUtDebugVariables.xml";
  ReadFloor floor(GetWorkload().quorlan);
  const int expected = GetWorkload().quorlan.count;
  for (auto _ : state) {
    if (floor.Read(path) != expected) {
      state.SkipWithError("the stored-value file does not hold N non-default values");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * expected);
}

// Wall time throughout: a save waits for the disk, and that wait is part of its cost.
// BENCH_ITERATIONS fixes the number of iterations, for counting instructions under callgrind.
void Register(const char* name, void (*function)(benchmark::State&), bool slow = false) {
  benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, function);
  b->UseRealTime();
  if (slow) b->Unit(benchmark::kMillisecond);
  if (const char* iterations = getenv("BENCH_ITERATIONS")) b->Iterations(atoi(iterations));
}

// Every table lists the same names in the same order, or the comparison would be unfair.
bool TablesAgree() {
  const Workload& w = GetWorkload();
  for (const BenchVariables* other : {&w.gflags, &w.absl}) {
    if (other->count != w.quorlan.count) return false;
    for (int i = 0; i < other->count; ++i) {
      if (std::strcmp(other->names[i], w.quorlan.names[i]) != 0) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!TablesAgree()) {
    std::fprintf(stderr, "the generated modules do not declare the same variables\n");
    return 1;
  }
  benchmark::AddCustomContext("variables", std::to_string(GetWorkload().quorlan.count));
  Register("lookup/quorlan", LookupQuorlan);
  Register("lookup/gflags", LookupGflags);
  Register("lookup/absl", LookupAbsl);
  Register("set_typed/quorlan", SetTypedQuorlan);
  Register("set_typed/gflags", SetTypedGflags);
  Register("set_typed/absl", SetTypedAbsl);
  Register("set_text/quorlan", SetTextQuorlan);
  Register("set_text/gflags", SetTextGflags);
  Register("set_text/absl", SetTextAbsl);
  Register("read/quorlan", ReadQuorlan);
  Register("read/gflags", ReadGflags);
  Register("read/absl", ReadAbsl);
  Register("read/plain", ReadPlain);
  Register("list/quorlan", ListQuorlan, true);
  Register("list/gflags", ListGflags, true);
  Register("list/absl", ListAbsl, true);
  Register("read_floor/pugixml", ReadFloorPugixml);
  Register("save/quorlan", SaveQuorlan, true);
  Register("save/pugixml", SaveFloorPugixml, true);
  Register("save/gflags", SaveGflags, true);
  Register("set_object/quorlan", SetObjectQuorlan);
  Register("set_object/watched", SetObjectWatchedQuorlan);
  Register("save_batch/quorlan", SaveBatchQuorlan, true);
  // A hundred whole-file writes at N = 100,000 take half a minute per iteration.
  if (GetWorkload().quorlan.count <= 10000) {
    Register("save_batch/unbatched", SaveUnbatchedQuorlan, true);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
