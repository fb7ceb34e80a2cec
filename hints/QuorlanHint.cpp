/*
 * Keeps one table of hints by variable name for the whole process and applies the rules they set
 * for edits. The factory functions each fill a fresh hint, leaving the other members at their
 * defaults; the set and clear functions change the table and raise its version, which callers can
 * compare to notice a change. The clamp and editable functions take a hint pointer, as the lookup
 * returns it, and read null as no restriction.
 */
#include "QuorlanHint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace {

// The version is never set back, not even when the table is emptied, so an old number cannot come
// to stand for new contents.
struct HintTable {
  std::map<std::string, QuorlanHint, std::less<>> hints;
  std::uint64_t version = 0;
};

HintTable& Table() {
  static HintTable table;  // made at first use, so a static variable's hint may come first
  return table;
}

}  // namespace

QuorlanHint QuorlanHint::Range(double min, double max, double step) {
  QuorlanHint hint;
  hint.hasRange = true;
  hint.min = min;
  hint.max = max;
  hint.step = step;
  return hint;
}

QuorlanHint QuorlanHint::Step(double step) {
  QuorlanHint hint;
  hint.step = step;
  return hint;
}

QuorlanHint QuorlanHint::TextChoices(std::vector<std::string> texts) {
  QuorlanHint hint;
  hint.choices = std::move(texts);
  return hint;
}

QuorlanHint QuorlanHint::IntChoices(std::vector<std::pair<int, std::string>> labelledValues) {
  QuorlanHint hint;
  // Both lists grow together, so the label at an index belongs to the value at that index.
  for (auto& [value, label] : labelledValues) {
    hint.values.push_back(value);
    hint.choices.push_back(std::move(label));
  }
  return hint;
}

QuorlanHint QuorlanHint::ReadOnly() {
  QuorlanHint hint;
  hint.readOnly = true;
  return hint;
}

QuorlanHint QuorlanHint::Color() {
  QuorlanHint hint;
  hint.color = true;
  return hint;
}

QuorlanHint QuorlanHint::Vector(int size, double step) {
  QuorlanHint hint;
  hint.vectorSize = size;
  hint.step = step;
  return hint;
}

QuorlanHint QuorlanHint::Vector(int size, double min, double max, double step) {
  QuorlanHint hint = Range(min, max, step);
  hint.vectorSize = size;
  return hint;
}

void QuorlanSetHint(const std::string& name, QuorlanHint hint) {
  HintTable& table = Table();
  table.hints[name] = std::move(hint);
  ++table.version;
}

void QuorlanClearHint(const std::string& name) {
  HintTable& table = Table();
  // Clearing a name that has no hint leaves the version alone, which spares views a needless
  // rebuild.
  if (table.hints.erase(name) > 0) ++table.version;
}

void QuorlanClearAllHints() {
  HintTable& table = Table();
  if (table.hints.empty()) return;
  table.hints.clear();
  ++table.version;
}

const QuorlanHint* QuorlanFindHint(const std::string& name) {
  const HintTable& table = Table();
  const auto found = table.hints.find(name);
  // The pointer leads into a map node, which stays in place while hints for other names come and
  // go.
  return found == table.hints.end() ? nullptr : &found->second;
}

std::uint64_t QuorlanHintsVersion() { return Table().version; }

double QuorlanClampEdit(const QuorlanHint* hint, double value) {
  if (hint == nullptr || !hint->hasRange || std::isnan(value)) return value;
  return std::clamp(value, hint->min, hint->max);
}

namespace {

// Casting a double outside int's range is undefined, so such values become the nearest end. The
// negated comparisons also catch NaN, which ends up as INT_MIN.
int ToInt(double value) {
  if (!(value > INT_MIN)) return INT_MIN;
  if (!(value < INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

int QuorlanClampEdit(const QuorlanHint* hint, int value) {
  if (hint == nullptr || !hint->hasRange) return value;
  // The whole numbers within the range; a range with none keeps the value at its low end.
  const int low = ToInt(std::ceil(hint->min));
  // A range of 1.5 to 4.5 allows 2 to 4. For 0.2 to 0.8 the ends round to 1 and 0, and the max
  // lifts the upper one to 1, since std::clamp needs its bounds in order.
  const int high = std::max(low, ToInt(std::floor(hint->max)));
  return std::clamp(value, low, high);
}

bool QuorlanEditable(const QuorlanHint* hint) { return hint == nullptr || !hint->readOnly; }
