// ReadFloor: what reading the stored values at start-up has to cost at the least with pugixml.
// It loads the stored-value file that Quorlan wrote, walks its elements and hands each value
// that is not at its default to its variable: one std::map find by name and one number parse
// (or a text copy) into a plain record.
//
//   ReadFloor floor(table);                  // the names and types of the N variables
//   int read = floor.Read(directory + "/VEKUtDebugVariables.xml");
//
// Single-threaded.
#ifndef BENCH_READ_FLOOR_H
#define BENCH_READ_FLOOR_H

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "BenchVariables.h"

class ReadFloor {
 public:
  explicit ReadFloor(const BenchVariables& table);

  // Loads `path` and stores every non-default value; returns how many were stored, or -1 when
  // the file could not be loaded.
  int Read(const std::string& path);

 private:
  struct Slot {
    BenchType type;
    bool boolValue;
    long intValue;
    double doubleValue;
    std::string stringValue;
  };
  std::vector<Slot> slots_;
  std::map<std::string, Slot*, std::less<>> byName_;
};

#endif  // BENCH_READ_FLOOR_H
