#include "BenchValues.h"

#include <cstdio>
#include <numeric>
#include <utility>

std::vector<int> DrawDistinct(int limit, int count, std::uint64_t seed) {
  std::vector<int> all(static_cast<size_t>(limit));
  std::iota(all.begin(), all.end(), 0);
  std::uint64_t state = seed | 1;
  // A partial Fisher-Yates shuffle with xorshift64*, so the draw is the same on every platform.
  for (int i = 0; i < count && i < limit; ++i) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const std::uint64_t bits = state * 0x2545F4914F6CDD1DULL;
    const int j = i + static_cast<int>(bits % static_cast<std::uint64_t>(limit - i));
    std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(j)]);
  }
  all.resize(static_cast<size_t>(count < limit ? count : limit));
  return all;
}

int DrawCount(int variables) { return variables < 4096 ? variables : 4096; }

// A differs from the default and B from A; B may equal the default, which the change from A
// to B does not mind.
bool AlternateBool(const BenchVariables& table, int index, int which) {
  const bool byDefault = table.numericDefaults[index] != 0;
  return which == 0 ? !byDefault : byDefault;
}

int AlternateInt(const BenchVariables& table, int index, int which) {
  return static_cast<int>(table.numericDefaults[index]) + 1 + which;
}

double AlternateDouble(const BenchVariables& table, int index, int which) {
  return table.numericDefaults[index] + (which == 0 ? 0.5 : 1.25);
}

std::string AlternateString(const BenchVariables& table, int index, int which) {
  return (which == 0 ? "alpha_" : "bravo_") + std::string(table.stringDefaults[index]);
}

std::string AlternateText(const BenchVariables& table, int index, int which) {
  char buffer[64];
  switch (table.types[index]) {
    case kBenchBool:
      return AlternateBool(table, index, which) ? "true" : "false";
    case kBenchInt:
      return std::to_string(AlternateInt(table, index, which));
    case kBenchDouble:
      std::snprintf(buffer, sizeof buffer, "%.17g", AlternateDouble(table, index, which));
      return buffer;
    default:
      return AlternateString(table, index, which);
  }
}
