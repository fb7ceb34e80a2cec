/*
 * Turns debug variables into JSON text and joins those texts into the answers that readers get.
 * EntryJson reads a live variable and its hint, and Serialise makes the text that a table stores.
 * ListJson and Entry then work on stored text alone, without going back to a variable.
 * SnapshotHolder passes a whole snapshot between threads by shared pointer, so a reader keeps the
 * one it got while a newer one is published.
 */
#include "RemoteSnapshot.h"

#include <cmath>
#include <utility>

#include "QuorlanHint.h"
#include "VEKUtDebugVariable.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

namespace QuorlanRemoteInternal {
namespace {

// JSON has no NaN or infinity: such a double is null, and its text says which it is.
nlohmann::json Number(double value) {
  return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

nlohmann::json HintJson(const QuorlanHint& hint) {
  // A key is written only when the hint sets it, so a step of 0 reads as no step and an absent
  // "readOnly" as false.
  nlohmann::json json = nlohmann::json::object();
  if (hint.hasRange) json["range"] = {hint.min, hint.max};
  if (hint.step != 0) json["step"] = hint.step;
  if (!hint.choices.empty()) json["choices"] = hint.choices;
  if (!hint.values.empty()) json["values"] = hint.values;
  if (hint.readOnly) json["readOnly"] = true;
  if (hint.color) json["color"] = true;
  if (hint.vectorSize > 0) json["vectorSize"] = hint.vectorSize;
  return json;
}

// Type, value and default of `variable` into `entry`.
void AddValues(VEKUtDebugVariable& variable, nlohmann::json& entry) {
  if (VEKUtDebugVariableBool* flag = variable.ToDbgBool()) {
    entry["type"] = "bool";
    entry["value"] = flag->GetValue();
    entry["default"] = flag->GetDefaultValue();
  } else if (VEKUtDebugVariableInt* whole = variable.ToDbgInt()) {
    entry["type"] = "int";
    entry["value"] = whole->GetValue();
    entry["default"] = whole->GetDefaultValue();
  } else if (VEKUtDebugVariableDouble* real = variable.ToDbgDouble()) {
    entry["type"] = "double";
    entry["value"] = Number(real->GetValue());
    entry["default"] = Number(real->GetDefaultValue());
  } else if (VEKUtDebugVariableString* text = variable.ToDbgString()) {
    entry["type"] = "string";
    entry["value"] = text->GetValue().ToStdString();
    entry["default"] = text->GetDefaultValue().ToStdString();
  } else {
    // A variable of none of the four types is sent as text, its default only if it has one.
    entry["type"] = "other";
    entry["value"] = variable.GetValueString().ToStdString();
    if (variable.HasDefaultValueString()) {
      entry["default"] = variable.GetDefaultValueString().ToStdString();
    }
  }
}

}  // namespace

nlohmann::json EntryJson(VEKUtDebugVariable& variable) {
  const std::string name = variable.GetName().ToStdString();
  nlohmann::json entry = {{"name", name}};
  AddValues(variable, entry);
  entry["text"] = variable.GetValueString().ToStdString();
  const bool hasDefault = variable.HasDefaultValueString();
  if (hasDefault) {
    entry["defaultText"] = variable.GetDefaultValueString().ToStdString();
  } else {
    // AddValues writes a default for the four known types without asking whether there is one;
    // taking it out here keeps "default" and "defaultText" present or absent together.
    entry.erase("default");
  }
  entry["hasDefault"] = hasDefault;
  entry["isDefault"] = variable.IsDefault();
  entry["tooltip"] = variable.GetToolTip().ToStdString();
  entry["file"] = variable.GetFile().ToStdString();
  entry["line"] = variable.GetLine();
  if (const QuorlanHint* hint = QuorlanFindHint(name)) entry["hint"] = HintJson(*hint);
  return entry;
}

std::string Serialise(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Snapshot::StatusJson() const {
  return Serialise({{"line", statusLine}, {"path", statusPath}});
}

std::string Snapshot::ListJson() const {
  // Joined by hand because the entries are JSON text already: as string values in a JSON object
  // they would be quoted and escaped again.
  std::string list = "{\"frame\":" + std::to_string(frame) +
                     ",\"readOnly\":" + (readOnly ? "true" : "false") +
                     ",\"status\":" + StatusJson() + ",\"variables\":[";
  if (table) {
    // Two for the closing "]}", and one per entry for its comma. Entries of 100 and 50 bytes add
    // 154 and use 153, as the first has no comma.
    std::size_t size = list.size() + 2;
    for (const auto& entry : table->entries) size += entry->size() + 1;
    list.reserve(size);
    for (std::size_t i = 0; i < table->entries.size(); ++i) {
      if (i > 0) list += ',';
      list += *table->entries[i];
    }
  }
  list += "]}";
  return list;
}

// The pointer leads into the table, so it holds only while the caller keeps the snapshot or its
// table alive.
const std::string* Snapshot::Entry(const std::string& name) const {
  if (!table) return nullptr;
  auto found = table->index->places.find(name);
  return found == table->index->places.end() ? nullptr : table->entries[found->second].get();
}

void SnapshotHolder::Publish(std::shared_ptr<const Snapshot> snapshot) {
  std::lock_guard<std::mutex> lock(mutex_);
  snapshot_ = std::move(snapshot);
}

// Returns its own reference, so the lock is held for the copy only; null until something is
// published.
std::shared_ptr<const Snapshot> SnapshotHolder::Get() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return snapshot_;
}

}  // namespace QuorlanRemoteInternal
