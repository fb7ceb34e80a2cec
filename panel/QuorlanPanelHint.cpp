/*
 * Each function here starts from a default QuorlanPanelHint, sets just the fields its kind of hint
 * needs and returns it by value. Numbers are stored as passed, without a check.
 */
#include <utility>

#include "QuorlanPanel.h"

QuorlanPanelHint QuorlanPanelHint::Range(double min, double max, double step) {
  QuorlanPanelHint hint;
  hint.hasRange = true;
  hint.min = min;
  hint.max = max;
  hint.step = step;
  return hint;
}

// Leaves hasRange, min and max at their defaults, unlike Range.
QuorlanPanelHint QuorlanPanelHint::Step(double step) {
  QuorlanPanelHint hint;
  hint.step = step;
  return hint;
}

QuorlanPanelHint QuorlanPanelHint::TextChoices(std::vector<std::string> texts) {
  QuorlanPanelHint hint;
  hint.choices = std::move(texts);
  return hint;
}

QuorlanPanelHint QuorlanPanelHint::IntChoices(
    std::vector<std::pair<int, std::string>> labelledValues) {
  QuorlanPanelHint hint;
  // The two lists stay parallel: {{0, "points"}, {1, "edges"}} gives values {0, 1} and choices
  // {"points", "edges"}, so an index found in one fits the other.
  for (auto& [value, label] : labelledValues) {
    hint.values.push_back(value);
    hint.choices.push_back(std::move(label));
  }
  return hint;
}

QuorlanPanelHint QuorlanPanelHint::ReadOnly() {
  QuorlanPanelHint hint;
  hint.readOnly = true;
  return hint;
}

QuorlanPanelHint QuorlanPanelHint::Color() {
  QuorlanPanelHint hint;
  hint.color = true;
  return hint;
}

QuorlanPanelHint QuorlanPanelHint::Vector(int size, double step) {
  QuorlanPanelHint hint;
  hint.vectorSize = size;
  hint.step = step;
  return hint;
}

// Builds on Range, so hasRange is set here but not in the overload without limits.
QuorlanPanelHint QuorlanPanelHint::Vector(int size, double min, double max, double step) {
  QuorlanPanelHint hint = Range(min, max, step);
  hint.vectorSize = size;
  return hint;
}
