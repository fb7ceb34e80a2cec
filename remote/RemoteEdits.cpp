/*
 * Turns a JSON request into a change of one variable or a reset of several, and answers with the
 * variables as they then stand or with an error status. Set looks the variable up and passes a
 * value to SetNumber or a text to SetFromText, which settle what the type accepts; SetTyped then
 * stores typed values. They share before_, keyed by name: an entry means that unsaved live sets
 * are in progress, and the saving set that finishes them removes it.
 */
#include "RemoteEdits.h"

#include <climits>
#include <cmath>
#include <utility>

#include "QuorlanHint.h"
#include "QuorlanSaveBatch.h"
#include "RemoteSnapshot.h"
#include "VEKUtDebugVariable.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"

namespace QuorlanRemoteInternal {
namespace {

using Value = std::variant<bool, int, double, NOXUnicodeString>;

// The value of `variable` in its own type; a text for a text or an application's own class.
Value Capture(VEKUtDebugVariable& variable) {
  if (VEKUtDebugVariableBool* flag = variable.ToDbgBool()) return flag->GetValue();
  if (VEKUtDebugVariableInt* whole = variable.ToDbgInt()) return whole->GetValue();
  if (VEKUtDebugVariableDouble* real = variable.ToDbgDouble()) return real->GetValue();
  return variable.GetValueString();
}

// `value` must hold the alternative that Capture gives for this variable; with another one
// std::get throws std::bad_variant_access.
void Put(VEKUtDebugVariable& variable, const Value& value, bool save) {
  if (VEKUtDebugVariableBool* flag = variable.ToDbgBool()) {
    flag->SetValue(std::get<bool>(value), save);
  } else if (VEKUtDebugVariableInt* whole = variable.ToDbgInt()) {
    whole->SetValue(std::get<int>(value), save);
  } else if (VEKUtDebugVariableDouble* real = variable.ToDbgDouble()) {
    real->SetValue(std::get<double>(value), save);
  } else if (VEKUtDebugVariableString* text = variable.ToDbgString()) {
    text->SetValue(std::get<NOXUnicodeString>(value), save);
  } else {
    variable.SetValueString(std::get<NOXUnicodeString>(value), save);
  }
}

const char* TypeName(VEKUtDebugVariable& variable) {
  if (variable.ToDbgBool()) return "a bool";
  if (variable.ToDbgInt()) return "an int";
  if (variable.ToDbgDouble()) return "a double";
  if (variable.ToDbgString()) return "a text";
  return "of its application's own type";
}

const char* WhatItTakes(VEKUtDebugVariable& variable) {
  if (variable.ToDbgBool()) return "true or false";
  if (variable.ToDbgInt()) return "a whole number";
  if (variable.ToDbgDouble()) return "a number";
  if (variable.ToDbgString()) return "a text that the stored file can carry";
  return "only the texts that it reads as a value";
}

// `why` replaces the general reason and starts with a space, because it is joined straight to
// `given`: "Solver.MaxIterations is an int: 2.5 is not a whole number".
Response Refuse(VEKUtDebugVariable& variable, const std::string& name, const std::string& given,
                const std::string& why = "") {
  return ErrorResponse(422,
                       name + " is " + TypeName(variable) + ": " + given +
                           (why.empty() ? std::string(" is not ") + WhatItTakes(variable) : why));
}

// Reads the variable after the set, so the caller sees the value that was kept, which the hint may
// have clamped.
Response Answer(VEKUtDebugVariable& variable) {
  return JsonResponse(Serialise({{"variable", EntryJson(variable)}}));
}

// The whole number that `value` holds within int's range, or a reason why it holds none.
bool ToInt(const nlohmann::json& value, int& result, std::string& why) {
  // Unsigned numbers come first because is_number_integer is true for them too: read as
  // std::int64_t, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)) {
      result = static_cast<int>(value.get<std::uint64_t>());
      return true;
    }
  } else if (value.is_number_integer()) {
    const std::int64_t whole = value.get<std::int64_t>();
    if (whole >= INT_MIN && whole <= INT_MAX) {
      result = static_cast<int>(whole);
      return true;
    }
  } else if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::floor(number) != number) {
      why = " is not a whole number";
      return false;
    }
  } else {
    why = " is not a whole number";
    return false;
  }
  why = " is beyond an int's range";
  return false;
}

}  // namespace

void Edits::SetTyped(VEKUtDebugVariable& variable, const std::string& name, const Value& value,
                     bool save) {
  auto before = before_.find(name);
  if (!save) {
    // Only the first live set is remembered: going from 1 to 2 and then 3 keeps 1.
    if (before == before_.end()) before_.emplace(name, Capture(variable));
    Put(variable, value, false);
  } else if (before != before_.end()) {
    // The file still holds the value from before the live sets: going back to it for a moment,
    // without a save, makes the final set a change, and so one write, as the Dear ImGui panel
    // finishes a drag.
    Put(variable, before->second, false);
    before_.erase(before);
    // With 1 remembered and 3 reached live, a final 3 goes from 3 back to 1 and then to 3, a
    // change that is written. Setting 3 over 3 would write nothing.
    Put(variable, value, true);
  } else {
    Put(variable, value, true);
  }
}

Response Edits::SetNumber(VEKUtDebugVariable& variable, const std::string& name,
                          const nlohmann::json& value, bool save) {
  const QuorlanHint* hint = QuorlanFindHint(name);
  const std::string given = Serialise(value);
  if (variable.ToDbgBool()) {
    if (!value.is_boolean()) return Refuse(variable, name, given);
    SetTyped(variable, name, value.get<bool>(), save);
  } else if (variable.ToDbgInt()) {
    int whole = 0;
    std::string why;
    if (!ToInt(value, whole, why)) return Refuse(variable, name, given, why);
    SetTyped(variable, name, QuorlanClampEdit(hint, whole), save);
  } else {
    if (!value.is_number()) return Refuse(variable, name, given);
    SetTyped(variable, name, QuorlanClampEdit(hint, value.get<double>()), save);
  }
  return Answer(variable);
}

Response Edits::SetFromText(VEKUtDebugVariable& variable, const std::string& name,
                            const std::string& text, bool save) {
  const NOXUnicodeString value(text);
  const std::string quoted = Serialise(text);
  const bool number = variable.ToDbgInt() != nullptr || variable.ToDbgDouble() != nullptr;
  if (number || variable.ToDbgBool() != nullptr) {
    // The type's own reading decides, for a moment without a save; the value read then takes
    // the typed way, with the hint's range and one write.
    const Value now = Capture(variable);
    if (!variable.TrySetValueString(value, false)) return Refuse(variable, name, quoted);
    const Value read = Capture(variable);
    // The old value must be back before SetNumber runs. For an int at 100 given "250", the trial
    // leaves 250; without this step a saving set would find 250 already there and write nothing,
    // and a first live set would remember 250 instead of 100.
    Put(variable, now, false);
    // SetNumber takes JSON, so the value read is wrapped again. The text branch only lets the
    // visitor compile for each alternative: a bool, int or double variable never captures a text.
    nlohmann::json typed = std::visit(
        [](const auto& v) -> nlohmann::json {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, NOXUnicodeString>) {
            return v.ToStdString();
          } else {
            return v;
          }
        },
        read);
    // Infinity and NaN go straight to SetTyped, so the hint's range is not applied to them.
    if (variable.ToDbgDouble() && !std::isfinite(std::get<double>(read))) {
      SetTyped(variable, name, std::get<double>(read), save);
      return Answer(variable);
    }
    return SetNumber(variable, name, typed, save);
  }
  auto before = before_.find(name);
  // A live set, or the one that finishes it, tries the text without a save first. The old value is
  // captured before the trial but remembered only once the text is accepted, so a refused text
  // leaves no entry behind. A saving set with no live edit before it needs none of this and writes
  // in one step.
  if (!save || before != before_.end()) {
    const Value now = Capture(variable);
    if (!variable.TrySetValueString(value, false)) return Refuse(variable, name, quoted);
    if (save) {
      SetTyped(variable, name, Capture(variable), true);
    } else if (before == before_.end()) {
      before_.emplace(name, now);
    }
  } else if (!variable.TrySetValueString(value, true)) {
    return Refuse(variable, name, quoted);
  }
  return Answer(variable);
}

Response Edits::Set(const nlohmann::json& body) {
  const std::string name = body.at("name").get<std::string>();
  VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(NOXUnicodeString(name));
  if (variable == nullptr) return ErrorResponse(404, "No variable is named " + name);
  if (!QuorlanEditable(QuorlanFindHint(name))) {
    return ErrorResponse(403, name + " is read-only: it is shown, never changed from here");
  }
  const bool save = body.value("save", true);
  // A text takes precedence over a value, and the two are read differently: for an int, "250" as
  // the text is parsed, while the JSON string "250" as the value is refused with 422.
  if (body.contains("text")) {
    return SetFromText(*variable, name, body.at("text").get<std::string>(), save);
  }
  const nlohmann::json& value = body.at("value");
  if (variable->ToDbgBool() || variable->ToDbgInt() || variable->ToDbgDouble()) {
    return SetNumber(*variable, name, value, save);
  }
  if (!value.is_string()) return Refuse(*variable, name, Serialise(value));
  return SetFromText(*variable, name, value.get<std::string>(), save);
}

Response Edits::Reset(const nlohmann::json& body) {
  // Every name is checked before anything is reset, so an unknown or read-only third name leaves
  // the first two untouched.
  std::vector<VEKUtDebugVariable*> variables;
  for (const nlohmann::json& item : body.at("names")) {
    const std::string name = item.get<std::string>();
    VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(NOXUnicodeString(name));
    if (variable == nullptr) return ErrorResponse(404, "No variable is named " + name);
    if (!QuorlanEditable(QuorlanFindHint(name))) {
      return ErrorResponse(403, name + " is read-only: it is never reset from here");
    }
    variables.push_back(variable);
  }
  const bool save = body.value("save", true);
  nlohmann::json entries = nlohmann::json::array();
  {
    QuorlanSaveBatch batch;
    for (VEKUtDebugVariable* variable : variables) {
      // Drops a live edit in progress, so the next live set remembers the value from after this
      // reset.
      before_.erase(variable->GetName().ToStdString());
      variable->ResetValue(save);
    }
  }
  for (VEKUtDebugVariable* variable : variables) entries.push_back(EntryJson(*variable));
  return JsonResponse(Serialise({{"variables", entries}}));
}

}  // namespace QuorlanRemoteInternal
