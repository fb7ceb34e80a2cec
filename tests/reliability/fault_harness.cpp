// Runs under `fiu-run -x`, which puts libfiu's failure points into the C library, and arms them
// itself around what it checks. libfiu's preloaded constructors run after those of libraries
// that are already loaded, so the library is not linked here: it comes in with the module,
// loaded after the faults are armed.
//
//   fault_harness MODULE start FAMILY PROBABILITY FILE STORED_TEXT
//   fault_harness MODULE saves FAMILY PROBABILITY FILE RUNS
//
// Exits 0 when every check held, 1 when one failed, 3 when the module could not be loaded at
// all under the faults (the loader's own allocations failed), which says nothing of the library.
#include <dlfcn.h>
#include <fiu-control.h>
#include <fiu.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 7) return 2;
  const std::string mode = argv[2];
  const char* family = argv[3];
  const double probability = std::atof(argv[4]);
  const bool start = mode == "start";
  if (start) fiu_enable_random(family, 1, nullptr, 0, static_cast<float>(probability));
  void* module = dlopen(argv[1], RTLD_NOW);
  if (start) fiu_disable(family);
  if (module == nullptr) return 3;
  if (start) {
    auto check = reinterpret_cast<int (*)(const char*, const char*)>(
        dlsym(module, "QuorlanFaultCheckStart"));
    return check(argv[5], argv[6]) == 0 ? 0 : 1;
  }
  auto saves = reinterpret_cast<int (*)(const char*, const char*, double, int)>(
      dlsym(module, "QuorlanFaultSaves"));
  return saves(argv[5], family, probability, std::atoi(argv[6])) == 0 ? 0 : 1;
}
