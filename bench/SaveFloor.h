// SaveFloor: what a saved change has to cost at the least when the whole file is rewritten with
// pugixml. It holds the variables as plain records in name order and, at each save, builds the
// same XML document that Quorlan writes (the same elements, attributes and value texts, the
// same indentation) and writes it as durably: a temporary file, fsync, rename over the target,
// fsync of the directory.
//
//   SaveFloor floor(records);
//   floor.Record(i).intValue = 7;
//   floor.Save("/tmp/x/VEKUtDebugVariables.xml");
//
// Single-threaded.
#ifndef BENCH_SAVE_FLOOR_H
#define BENCH_SAVE_FLOOR_H

#include <string>
#include <vector>

#include "BenchVariables.h"

struct FloorRecord {
  std::string name;
  std::string toolTip;
  std::string file;
  int line = 0;
  BenchType type = kBenchBool;
  bool boolValue = false, boolDefault = false;
  int intValue = 0, intDefault = 0;
  double doubleValue = 0, doubleDefault = 0;
  std::string stringValue, stringDefault;
};

class SaveFloor {
 public:
  // `records` in any order; the i-th stays reachable as Record(i).
  explicit SaveFloor(std::vector<FloorRecord> records);

  FloorRecord& Record(int index) { return records_[static_cast<size_t>(position_[index])]; }

  // Writes every record to `path`; false when the file could not be written.
  bool Save(const std::string& path) const;

 private:
  std::vector<FloorRecord> records_;  // by name
  std::vector<int> position_;         // index given to the constructor -> place in records_
};

#endif  // BENCH_SAVE_FLOOR_H
