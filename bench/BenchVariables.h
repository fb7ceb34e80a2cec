// BenchVariables: how a generated module describes the variables it declares. Each module holds
// the N variables of one system and exports one function, BenchVariables_<system>(), that
// returns this table; the i-th row of every array belongs to the i-th declaration.
//
//   const BenchVariables* table = BenchVariables_quorlan();
//   auto* first = static_cast<VEKUtDebugVariable*>(table->objects[0]);
//
// Everything in the table is constant data: reading it allocates nothing and changes nothing.
#ifndef BENCH_VARIABLES_H
#define BENCH_VARIABLES_H

#define BENCH_VARIABLES_EXPORT __attribute__((visibility("default")))

enum BenchType : unsigned char { kBenchBool, kBenchInt, kBenchDouble, kBenchString };

struct BenchVariables {
  int count;
  const char* const* names;
  const char* const* toolTips;
  const unsigned char* types;         // BenchType
  const double* numericDefaults;      // bool as 0 or 1, int and double exactly
  const char* const* stringDefaults;  // the default of text variables
  // Quorlan: the typed debug variable; gflags: the FLAGS_ global (bool, int32_t, double or
  // std::string); Abseil: the absl::Flag<T>.
  void* const* objects;
};

extern "C" {
const BenchVariables* BenchVariables_quorlan();
const BenchVariables* BenchVariables_gflags();
const BenchVariables* BenchVariables_absl();
}

#endif  // BENCH_VARIABLES_H
