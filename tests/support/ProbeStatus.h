// Reads the probe's "status" lines (tests/support/variable_probe.cpp): each a map of its
// KEY=VALUE fields, the enumerations of QuorlanStorageStatus.h as their numbers.
#ifndef QUORLAN_TESTS_PROBE_STATUS_H
#define QUORLAN_TESTS_PROBE_STATUS_H

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "QuorlanStorageStatus.h"

using ProbeStatus = std::map<std::string, std::string>;

// The fields of every status line in `output`, in order; other lines are skipped.
inline std::vector<ProbeStatus> ParseProbeStatus(const std::string& output) {
  std::vector<ProbeStatus> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string field;
    if (!std::getline(fields, field, '\t') || field != "status") continue;
    ProbeStatus parsed;
    while (std::getline(fields, field, '\t')) {
      const size_t equals = field.find('=');
      parsed[field.substr(0, equals)] = equals == std::string::npos ? "" : field.substr(equals + 1);
    }
    lines.push_back(parsed);
  }
  return lines;
}

// What a status field holds for each value of the enumerations.
inline std::string FormatStatusField(QuorlanSaveResult result) {
  return std::to_string(static_cast<int>(result));
}
inline std::string FormatStatusField(QuorlanStartupRead read) {
  return std::to_string(static_cast<int>(read));
}
inline std::string FormatStatusField(QuorlanStorageLocation where) {
  return std::to_string(static_cast<int>(where));
}

#endif  // QUORLAN_TESTS_PROBE_STATUS_H
