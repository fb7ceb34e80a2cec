#include "Presets.h"

#include "VariableTable.h"
#include "format/VEKUtStoredFileFormat.h"

namespace {

// The preset element as it is added: the attributes the library writes for a new name, then
// whatever the preset element carries, so that its tooltip and location come with it.
StoredElement AddedElement(const StoredElement& from) {
  StoredElement element = StoredElement::ForName(from.Get(kName), from.Get(kValue));
  for (int a = 0; a < kAttributeCount; ++a) {
    const StoredAttribute attribute = static_cast<StoredAttribute>(a);
    if (from.Has(attribute)) element.Set(attribute, from.Get(attribute));
  }
  element.Set(kIsDefault, IsDefaultText(from.IsDefault()));
  return element;
}

// Where each name's elements stand in `elements`.
std::map<std::string, std::vector<size_t>> PlacesByName(
    const std::vector<StoredElement>& elements) {
  std::map<std::string, std::vector<size_t>> places;
  for (size_t i = 0; i < elements.size(); ++i) places[elements[i].Get(kName)].push_back(i);
  return places;
}

// Copies the preset element's value onto the elements at `places`; whether any text changed.
bool CopyValue(const StoredElement& from, const std::vector<size_t>& places,
               std::vector<StoredElement>& stored) {
  bool modified = false;
  const std::string isDefault = IsDefaultText(from.IsDefault());
  for (const size_t i : places) {
    StoredElement& element = stored[i];
    if (element.Get(kValue) == from.Get(kValue) && element.Get(kIsDefault) == isDefault) continue;
    element.Set(kValue, from.Get(kValue));
    element.Set(kIsDefault, isDefault);
    modified = true;
  }
  return modified;
}

// Of several elements of one name, the one whose value the library takes: the last not marked
// default, else the last. One per name, in the order in which the names first appear.
std::vector<StoredElement> TakenElements(const std::vector<StoredElement>& elements) {
  std::vector<StoredElement> taken;
  std::map<std::string, size_t> at;
  for (const StoredElement& element : elements) {
    const auto [place, isNew] = at.emplace(element.Get(kName), taken.size());
    if (isNew) {
      taken.push_back(element);
    } else if (!element.IsDefault() || taken[place->second].IsDefault()) {
      taken[place->second] = element;
    }
  }
  return taken;
}

// The names of `taken` whose start value differs from `before` to `after`, or that `before` lacks.
std::vector<StartChange> ListStartChanges(const std::vector<StoredElement>& taken,
                                          const StartValues& before, const StartValues& after) {
  std::vector<StartChange> changes;
  for (const StoredElement& from : taken) {
    const std::string& name = from.Get(kName);
    const auto was = before.find(name);
    if (was == before.end()) {
      changes.push_back({name, std::nullopt, after.at(name), true});
    } else if (was->second != after.at(name)) {
      changes.push_back({name, was->second, after.at(name), false});
    }
  }
  return changes;
}

}  // namespace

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

Merge MergePreset(const std::vector<StoredElement>& preset, bool add,
                  std::vector<StoredElement>& stored) {
  Merge merge;
  std::vector<StoredElement> merged = stored;
  const std::map<std::string, std::vector<size_t>> places = PlacesByName(stored);
  const std::vector<StoredElement> taken = TakenElements(preset);
  merge.names = taken.size();
  for (const StoredElement& from : taken) {
    const auto found = places.find(from.Get(kName));
    if (found != places.end()) {
      merge.modified = CopyValue(from, found->second, merged) || merge.modified;
    } else if (add) {
      merged.push_back(AddedElement(from));
      merge.modified = true;
    } else {
      merge.unknown.push_back(from.Get(kName));
    }
  }
  if (!merge.unknown.empty()) return merge;
  merge.changes = ListStartChanges(taken, ReadStartValues(stored), ReadStartValues(merged));
  stored.swap(merged);
  return merge;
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
