// BenchValues: the values that the benchmarks set, and which variables they touch. Every set
// must really change the value, so each variable has two values besides its default: the first
// set of a variable gives it value A, the next B, then A again, and so on.
//
//   BenchPhases phases(draws.size());
//   int which = phases.Flip(slot);   // 0 for A, 1 for B
//   int value = AlternateInt(table, index, which);
//
// Single-threaded, like everything the benchmarks measure.
#ifndef BENCH_VALUES_H
#define BENCH_VALUES_H

#include <cstdint>
#include <string>
#include <vector>

#include "BenchVariables.h"

// `count` distinct variable indices below `limit`, in random order; fixed for a given seed.
std::vector<int> DrawDistinct(int limit, int count, std::uint64_t seed);

// The number of variables an operation cycles through: all of them up to 4096, so that the
// sequence of names never repeats within a pass.
int DrawCount(int variables);

bool AlternateBool(const BenchVariables& table, int index, int which);
int AlternateInt(const BenchVariables& table, int index, int which);
double AlternateDouble(const BenchVariables& table, int index, int which);
std::string AlternateString(const BenchVariables& table, int index, int which);
// The same value as a text that all three systems read back to it: "true"/"false", decimal,
// "%.17g", or the text itself.
std::string AlternateText(const BenchVariables& table, int index, int which);

// Which of the two values the next set of each drawn variable uses.
class BenchPhases {
 public:
  explicit BenchPhases(size_t slots) : next_(slots, 0) {}
  int Flip(size_t slot) {
    const int which = next_[slot];
    next_[slot] = static_cast<unsigned char>(which ^ 1);
    return which;
  }

 private:
  std::vector<unsigned char> next_;
};

#endif  // BENCH_VALUES_H
