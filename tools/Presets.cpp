#include "Presets.h"

#include "VariableTable.h"

std::string ShownStartValue(const std::optional<std::string>& value) {
  return value ? EscapeControlCharacters(*value) : "(default)";
}

bool IsUnderPrefix(const std::string& name, const std::string& prefix) {
  if (!prefix.empty() && prefix.back() == '.') return name.rfind(prefix, 0) == 0;
  return name.rfind(prefix, 0) == 0 && (name.size() == prefix.size() || name[prefix.size()] == '.');
}

StartValues ReadStartValues(const std::vector<StoredElement>& elements) {
  StartValues values;
  for (const StoredElement& element : elements) {
    std::optional<std::string>& value = values[element.Get(kName)];
    if (!element.IsDefault()) value = element.Get(kValue);
  }
  return values;
}

std::vector<std::string> DiffStartValues(const StartValues& a, const StartValues& b,
                                         const std::string& aName, const std::string& bName) {
  std::vector<std::string> lines;
  auto inA = a.begin();
  auto inB = b.begin();
  // Both maps are in name order, so one walk over the two finds every difference in order.
  while (inA != a.end() || inB != b.end()) {
    if (inB == b.end() || (inA != a.end() && inA->first < inB->first)) {
      lines.push_back("only in " + aName + ": " + EscapeControlCharacters(inA->first) + "=" +
                      ShownStartValue(inA->second));
      ++inA;
    } else if (inA == a.end() || inB->first < inA->first) {
      lines.push_back("only in " + bName + ": " + EscapeControlCharacters(inB->first) + "=" +
                      ShownStartValue(inB->second));
      ++inB;
    } else {
      if (inA->second != inB->second) {
        lines.push_back("differs: " + EscapeControlCharacters(inA->first) + "=" +
                        ShownStartValue(inA->second) + " -> " + ShownStartValue(inB->second));
      }
      ++inA;
      ++inB;
    }
  }
  return lines;
}
