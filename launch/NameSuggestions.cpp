/*
 * Ranks known names by their likeness to a mistyped one. Each candidate is compared in lower case
 * by edit distance, kept if it is near enough or one name contains the other, then sorted and
 * stripped of repeats. Names are returned in their original spelling.
 */
#include "NameSuggestions.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(const std::string& text) {
  std::string lower = text;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which bytes above 127 can be where char is signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Levenshtein distance over bytes, one row at a time.
size_t EditDistance(const std::string& a, const std::string& b) {
  // After round i, row[j] is the distance between the first i bytes of a and the first j of b.
  // Round 0 is all insertions, hence j.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous round's value at j - 1, which the loop has already overwritten in the
    // row.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

namespace QuorlanNameSuggestions {

std::vector<std::string> ClosestNames(const std::string& name,
                                      const std::vector<std::string>& names, size_t count) {
  const std::string wanted = Lower(name);
  // A third of the name's length, at least two: "Solver.MaxIter" finds "Solver.MaxIterations"
  // through containment, "Solvr.MaxIterations" through the distance.
  const size_t limit = std::max<size_t>(2, wanted.size() / 3);
  std::vector<std::pair<size_t, std::string>> close;
  for (const std::string& candidate : names) {
    const std::string lower = Lower(candidate);
    size_t distance = EditDistance(wanted, lower);
    // An empty text is found inside every other, so without the two checks it would match
    // everything.
    const bool contains =
        !wanted.empty() && !lower.empty() &&
        (lower.find(wanted) != std::string::npos || wanted.find(lower) != std::string::npos);
    // "Solver.MaxIter" has 14 bytes, so its limit is 4; "Solver.MaxIterations" is 6 edits away and
    // stays only because it contains the name.
    if (distance > limit && !contains) continue;
    close.emplace_back(distance, candidate);
  }
  // Pairs sort by distance first and then by name, so ties come out in a fixed order whatever the
  // order of the input.
  std::sort(close.begin(), close.end());
  std::vector<std::string> closest;
  for (const auto& entry : close) {
    if (closest.size() == count) break;
    if (std::find(closest.begin(), closest.end(), entry.second) == closest.end()) {
      closest.push_back(entry.second);
    }
  }
  return closest;
}

}  // namespace QuorlanNameSuggestions
