// The programs whose whole run bench_startup times. Built once per system and N, with
// BENCH_STARTUP_SYSTEM set to 1 (Quorlan), 2 (gflags), 3 (Abseil) or 0 (an empty program that
// links none of them):
//
//   startup_quorlan_1000                 // N variables take their values from the stored file
//   startup_gflags_1000 <flags file>     // N flags, then ReadFromFlagsFile
//   startup_absl_1000 <flags file>       // N flags, then ParseCommandLine with --flagfile
//   startup_<system>_1000 --write <path> // writes the N non-default values to read
//   startup_<system>_1000 --check [file] // reads as above, prints how many values differ
//   startup_<system>_1000 --declare-only // the N declarations alone: nothing is read
//
// Quorlan reads its file from NOXUserSettingPath in the development stage (NOXDevelopmentStage=1).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if BENCH_STARTUP_SYSTEM != 0
#include "BenchValues.h"
#include "BenchVariables.h"
#endif
#if BENCH_STARTUP_SYSTEM == 1
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#elif BENCH_STARTUP_SYSTEM == 2
#include <gflags/gflags.h>
#elif BENCH_STARTUP_SYSTEM == 3
#include "absl/flags/flag.h"
#include "absl/flags/parse.h"
#endif

namespace {

#if BENCH_STARTUP_SYSTEM != 0
const BenchVariables& Table();
#endif

#if BENCH_STARTUP_SYSTEM == 1

const BenchVariables& Table() { return *BenchVariables_quorlan(); }

// All variables take value A; the last set saves, which writes every value at once.
int Write(const char* directory) {
  setenv("NOXDevelopmentStage", "1", 1);
  setenv("NOXUserSettingPath", directory, 1);
  const BenchVariables& t = Table();
  for (int i = 0; i < t.count; ++i) {
    const bool save = i + 1 == t.count;
    void* object = t.objects[i];
    switch (t.types[i]) {
      case kBenchBool:
        static_cast<VEKUtDebugVariableBool*>(object)->SetValue(AlternateBool(t, i, 0), save);
        break;
      case kBenchInt:
        static_cast<VEKUtDebugVariableInt*>(object)->SetValue(AlternateInt(t, i, 0), save);
        break;
      case kBenchDouble:
        static_cast<VEKUtDebugVariableDouble*>(object)->SetValue(AlternateDouble(t, i, 0), save);
        break;
      default:
        static_cast<VEKUtDebugVariableString*>(object)->SetValue(AlternateString(t, i, 0).c_str(),
                                                                 save);
    }
  }
  return 0;
}

bool Changed(int i) {
  auto* variable = static_cast<VEKUtDebugVariable*>(Table().objects[i]);
  return !variable->IsDefault();
}

bool Read(int, char**) { return true; }

#elif BENCH_STARTUP_SYSTEM != 0

// "--name=value" lines, which gflags and Abseil both read.
int Write(const char* path) {
  const BenchVariables& t = Table();
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return 1;
  for (int i = 0; i < t.count; ++i) {
    std::fprintf(file, "--%s=%s\n", t.names[i], AlternateText(t, i, 0).c_str());
  }
  return std::fclose(file) == 0 ? 0 : 1;
}

#if BENCH_STARTUP_SYSTEM == 2

const BenchVariables& Table() { return *BenchVariables_gflags(); }

bool Read(int argc, char** argv) {
  return argc >= 2 && gflags::ReadFromFlagsFile(argv[argc - 1], argv[0], true);
}

bool Changed(int i) {
  const BenchVariables& t = Table();
  const void* object = t.objects[i];
  switch (t.types[i]) {
    case kBenchBool:
      return *static_cast<const bool*>(object) != (t.numericDefaults[i] != 0);
    case kBenchInt:
      return *static_cast<const int32_t*>(object) != static_cast<int>(t.numericDefaults[i]);
    case kBenchDouble:
      return *static_cast<const double*>(object) != t.numericDefaults[i];
    default:
      return *static_cast<const std::string*>(object) != t.stringDefaults[i];
  }
}

#elif BENCH_STARTUP_SYSTEM == 3

const BenchVariables& Table() { return *BenchVariables_absl(); }

bool Read(int argc, char** argv) {
  if (argc < 2) return false;
  std::string option = std::string("--flagfile=") + argv[argc - 1];
  char* arguments[] = {argv[0], option.data()};
  absl::ParseCommandLine(2, arguments);
  return true;
}

bool Changed(int i) {
  const BenchVariables& t = Table();
  void* object = t.objects[i];
  switch (t.types[i]) {
    case kBenchBool:
      return absl::GetFlag(*static_cast<absl::Flag<bool>*>(object)) != (t.numericDefaults[i] != 0);
    case kBenchInt:
      return absl::GetFlag(*static_cast<absl::Flag<int32_t>*>(object)) !=
             static_cast<int>(t.numericDefaults[i]);
    case kBenchDouble:
      return absl::GetFlag(*static_cast<absl::Flag<double>*>(object)) != t.numericDefaults[i];
    default:
      return absl::GetFlag(*static_cast<absl::Flag<std::string>*>(object)) != t.stringDefaults[i];
  }
}

#endif
#endif

}  // namespace

int main(int argc, char** argv) {
#if BENCH_STARTUP_SYSTEM == 0
  (void)argc;
  (void)argv;
  return 0;
#else
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return Write(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--declare-only") == 0) return 0;
  const bool check = argc >= 2 && std::strcmp(argv[1], "--check") == 0;
  if (!Read(argc, argv)) return 1;
  if (check) {
    int changed = 0;
    for (int i = 0; i < Table().count; ++i) changed += Changed(i) ? 1 : 0;
    std::printf("%d of %d values read\n", changed, Table().count);
    return changed == Table().count ? 0 : 1;
  }
  return 0;
#endif
}
