/*
 * Draws the widget that suits a variable's type and hint, and turns what the user does in it into
 * saves and history entries. A checkbox click or a combo pick is set, saved and recorded at once
 * by SetAtOnce. A drag or a text field writes its changes into the variable unsaved, while Track
 * keeps the starting value in pending_ under the variable's name; Finish then saves and records
 * the edit as a whole. BeginFrame must come before a frame's Draw calls and EndFrame after them,
 * because EndFrame closes the pending edits whose names are missing from activeNow_.
 */
#include "QuorlanPanelEditors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "QuorlanPanel.h"
#include "QuorlanPanelHistory.h"
#include "VEKUtDebugVariable.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "imgui.h"
#include "imgui_stdlib.h"

namespace QuorlanPanelInternal {

namespace {

// Puts `before` back without a save and the current value again with one.
template <typename Typed, typename Value>
void ResaveTyped(Typed* typed, const Value& before) {
  // Null when the variable now found under the name has another type than the edit began with;
  // nothing is saved then.
  if (typed == nullptr) return;
  // A setter that changes nothing writes nothing, and the live edit has already left the final
  // value in place. After a drag from 5 to 9, SetValue(9, true) alone would save nothing, so 5
  // goes back unsaved and 9 is then a real change. If the edit ended where it began, neither call
  // changes anything.
  Value final = typed->GetValue();
  typed->SetValue(before, false);
  typed->SetValue(final, true);
}
void Resave(VEKUtDebugVariable& variable, int before) { ResaveTyped(variable.ToDbgInt(), before); }
void Resave(VEKUtDebugVariable& variable, double before) {
  ResaveTyped(variable.ToDbgDouble(), before);
}
void Resave(VEKUtDebugVariable& variable, const NOXUnicodeString& before) {
  ResaveTyped(variable.ToDbgString(), before);
}
// ValueText is a type of its own so that std::visit picks this overload for variables edited as
// text, and the NOXUnicodeString one for typed strings.
void Resave(VEKUtDebugVariable& variable, const ValueText& before) {
  NOXUnicodeString final = variable.GetValueString();
  variable.SetValueString(before.text, false);
  variable.SetValueString(final, true);
}

std::string TextOf(const VEKUtDebugVariable& variable) {
  return variable.GetValueString().ToStdString();
}

// The value text of `before`. The variable holds it unless its widget changed it in the frame
// that the edit began in; then it goes back for a moment, without a save, to be read.
template <typename Typed, typename Value>
std::string TextOfTyped(VEKUtDebugVariable& variable, Typed* typed, const Value& before) {
  // With no typed view there is no way to put `before` back, so the current text has to do.
  if (typed == nullptr || typed->GetValue() == before) return TextOf(variable);
  // If the widget took 5 to 6 in its first frame, the variable already holds 6 here, but the
  // history needs the text of 5. The last SetValue restores 6, so the edit goes on undisturbed.
  Value now = typed->GetValue();
  typed->SetValue(before, false);
  std::string text = TextOf(variable);
  typed->SetValue(now, false);
  return text;
}
std::string TextBefore(VEKUtDebugVariable& variable, int before) {
  return TextOfTyped(variable, variable.ToDbgInt(), before);
}
std::string TextBefore(VEKUtDebugVariable& variable, double before) {
  return TextOfTyped(variable, variable.ToDbgDouble(), before);
}
std::string TextBefore(VEKUtDebugVariable& variable, const NOXUnicodeString& before) {
  return TextOfTyped(variable, variable.ToDbgString(), before);
}
std::string TextBefore(VEKUtDebugVariable&, const ValueText& before) {
  return before.text.ToStdString();
}

std::string TextBeforeAny(VEKUtDebugVariable& variable,
                          const std::variant<int, double, NOXUnicodeString, ValueText>& before) {
  // The alternative held in the variant selects the TextBefore overload, and with it the typed
  // view to use.
  return std::visit([&variable](const auto& value) { return TextBefore(variable, value); }, before);
}

}  // namespace

void Editors::BeginFrame() { activeNow_.clear(); }

// A combo box of `labels`; returns the index picked in this frame, or -1.
int Editors::Choose(const char* preview, const std::vector<std::string>& labels) {
  int picked = -1;
  if (ImGui::BeginCombo("##value", preview)) {
    for (size_t i = 0; i < labels.size(); ++i) {
      // The comparison is by content, so a preview that matches no label, such as a number outside
      // the hint's values, leaves every entry unselected.
      if (ImGui::Selectable(labels[i].c_str(), labels[i] == preview)) picked = static_cast<int>(i);
      // The rectangle is that of the last item submitted, so it is read right after its
      // Selectable. Choices are recorded only while the combo is open.
      if (record_ != nullptr) {
        (*record_)["choice:" + labels[i]] = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
      }
    }
    ImGui::EndCombo();
  }
  return picked;
}

void Editors::Draw(VEKUtDebugVariable& variable, const std::string& name,
                   const QuorlanPanelHint* hint, bool save) {
  // The order matters: a variable that may not be edited shows only its text, whatever its type,
  // and a hinted widget goes before the plain one. DrawHinted draws nothing when the hint does not
  // suit the type, so a color hint on a double still ends in DrawDouble.
  if (!QuorlanEditable(hint)) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextDisabled("%s", variable.GetValueString().ConvertToChar());
  } else if (hint != nullptr && DrawHinted(variable, name, *hint, save)) {
    return;
  } else if (variable.ToDbgBool() != nullptr) {
    DrawBool(variable, name, save);
  } else if (variable.ToDbgInt() != nullptr) {
    DrawInt(variable, name, hint, save);
  } else if (variable.ToDbgDouble() != nullptr) {
    DrawDouble(variable, name, hint, save);
  } else if (variable.ToDbgString() != nullptr) {
    DrawString(variable, name, hint, save);
  } else {
    DrawText(variable, name, save);
  }
}

bool Editors::DrawHinted(VEKUtDebugVariable& variable, const std::string& name,
                         const QuorlanPanelHint& hint, bool save) {
  bool text = variable.ToDbgString() != nullptr;
  if (hint.color && text) return DrawColorText(variable, name, save);
  if (hint.color && variable.ToDbgInt() != nullptr) return DrawColorInt(variable, name, save);
  if (hint.vectorSize > 0 && text) return DrawVector(variable, name, hint, save);
  return false;
}

// For edits that are complete in one frame and need no pending entry. The text before is read
// ahead of the set, and the text after is read back from the variable, so the history holds what
// it really took.
template <typename Typed, typename T>
void Editors::SetAtOnce(VEKUtDebugVariable& variable, const std::string& name, Typed& typed,
                        T value, bool save) {
  std::string before = TextOf(variable);
  typed.SetValue(value, save);
  if (history_ != nullptr) history_->Add(name, before, TextOf(variable));
}

// A click is a whole edit: set and saved at once.
void Editors::DrawBool(VEKUtDebugVariable& variable, const std::string& name, bool save) {
  VEKUtDebugVariableBool& typed = *variable.ToDbgBool();
  bool value = typed.GetValue();
  if (ImGui::Checkbox("##value", &value)) SetAtOnce(variable, name, typed, value, save);
}

void Editors::DrawInt(VEKUtDebugVariable& variable, const std::string& name,
                      const QuorlanPanelHint* hint, bool save) {
  VEKUtDebugVariableInt& typed = *variable.ToDbgInt();
  int value = typed.GetValue();
  if (hint != nullptr && !hint->values.empty()) {
    std::string preview = std::to_string(value);
    // A value without a choice keeps its number as the preview; if a value is listed twice, the
    // later choice is shown.
    for (size_t i = 0; i < hint->values.size() && i < hint->choices.size(); ++i) {
      if (hint->values[i] == value) preview = hint->choices[i];
    }
    int picked = Choose(preview.c_str(), hint->choices);
    // The two lists may differ in length. With values {1, 2} and three choices, picking the third
    // gives index 2, which has no value and is ignored.
    if (picked >= 0 && picked < static_cast<int>(hint->values.size())) {
      SetAtOnce(variable, name, typed, hint->values[picked], save);
    }
    return;
  }
  const int before = value;
  bool ranged = hint != nullptr && hint->hasRange;
  // The range's whole numbers, by the edit rule that the web panel keeps too.
  int low = ranged ? QuorlanClampEdit(hint, INT_MIN) : 0;
  int high = ranged ? QuorlanClampEdit(hint, INT_MAX) : 0;
  float speed = hint != nullptr && hint->step > 0 ? static_cast<float>(hint->step) : 1.0f;
  // Without a range both bounds are 0, which DragInt takes as no limit. AlwaysClamp holds a number
  // typed into the field to the range as well, not only a drag.
  if (ImGui::DragInt("##value", &value, speed, low, high, "%d",
                     ranged ? ImGuiSliderFlags_AlwaysClamp : ImGuiSliderFlags_None)) {
    // Unsaved, since this may run in every frame of a drag; the save comes from Track or EndFrame.
    typed.SetValue(QuorlanClampEdit(hint, value), false);
  }
  Track(variable, name, before, save);
}

void Editors::DrawDouble(VEKUtDebugVariable& variable, const std::string& name,
                         const QuorlanPanelHint* hint, bool save) {
  VEKUtDebugVariableDouble& typed = *variable.ToDbgDouble();
  double value = typed.GetValue();
  const double before = value;
  bool ranged = hint != nullptr && hint->hasRange;
  // Without a step, a hundredth of the value from before the edit, so that a drag moves small
  // and large values alike and its pace stays the same during the drag.
  double base = before;
  // The entry exists from the frame after activation; until then `before` is itself the starting
  // value.
  auto edit = pending_.find(name);
  if (edit != pending_.end() && std::holds_alternative<double>(edit->second.before)) {
    base = std::get<double>(edit->second.before);
  }
  // A step from the hint wins. Otherwise a start of 200 gives a speed of 2 and a start of -5 gives
  // 0.05, while zero, infinity and NaN fall back to 0.01, as a hundredth of them could not drive a
  // drag.
  double speed = hint != nullptr && hint->step > 0  ? hint->step
                 : std::isfinite(base) && base != 0 ? std::fabs(base) * 0.01
                                                    : 0.01;
  // Without this flag a drag would round the value to what "%.6g" shows and lose the digits beyond
  // it.
  ImGuiSliderFlags flags = ImGuiSliderFlags_NoRoundToFormat;
  if (ranged) flags |= ImGuiSliderFlags_AlwaysClamp;
  if (ImGui::DragScalar("##value", ImGuiDataType_Double, &value, static_cast<float>(speed),
                        ranged ? &hint->min : nullptr, ranged ? &hint->max : nullptr, "%.6g",
                        flags)) {
    typed.SetValue(QuorlanClampEdit(hint, value), false);
  }
  Track(variable, name, before, save);
}

void Editors::DrawString(VEKUtDebugVariable& variable, const std::string& name,
                         const QuorlanPanelHint* hint, bool save) {
  VEKUtDebugVariableString& typed = *variable.ToDbgString();
  const NOXUnicodeString& before = typed.GetValue();
  std::string value = before.ConvertToChar();
  if (hint != nullptr && !hint->choices.empty()) {
    int picked = Choose(value.c_str(), hint->choices);
    if (picked >= 0) SetAtOnce(variable, name, typed, hint->choices[picked].c_str(), save);
    return;
  }
  // Copied before the set below, because `before` may refer to the variable's own storage and
  // would then change with it.
  NOXUnicodeString beforeCopy = before;
  if (ImGui::InputText("##value", &value)) {
    typed.SetValue(NOXUnicodeString(value.data(), static_cast<int>(value.size())), false);
  }
  Track(variable, name, beforeCopy, save);
}

// A class of the application's own is edited as the text it reads and writes. A text that it
// refuses changes nothing: the field keeps what is typed while the variable keeps the last text
// that it took, and the edit ends with that one.
void Editors::DrawText(VEKUtDebugVariable& variable, const std::string& name, bool save) {
  ValueText before{variable.GetValueString()};
  std::string value = before.text.ConvertToChar();
  if (ImGui::InputText("##value", &value)) {
    variable.SetValueString(NOXUnicodeString(value.data(), static_cast<int>(value.size())), false);
  }
  Track(variable, name, before, save);
}

// Must follow its widget directly, since the IsItem queries ask about the last item submitted.
// `before` is the value read ahead of the widget in this frame.
void Editors::Track(VEKUtDebugVariable& variable, const std::string& name, const Value& before,
                    bool save) {
  if (ImGui::IsItemActivated()) {
    // emplace leaves an entry already there alone, so the earliest starting value of an unfinished
    // edit is kept.
    pending_.emplace(name, Pending{before, TextBeforeAny(variable, before)});
  }
  // Tells EndFrame that the edit is still going on; a row that is not drawn does not get here, and
  // its edit is closed.
  if (ImGui::IsItemActive()) activeNow_.insert(name);
  if (ImGui::IsItemDeactivatedAfterEdit()) {
    auto edit = pending_.find(name);
    if (edit != pending_.end()) {
      Finish(variable, name, edit->second, save);
      pending_.erase(edit);
    } else {
      // With no entry left, the value from before this frame's widget serves as the start of the
      // edit.
      Finish(variable, name, Pending{before, TextBeforeAny(variable, before)}, save);
    }
  }
}

// Commit ends on the value that it found, so the text read after it is the edit's result. The
// history entry is made even when saving is off.
void Editors::Finish(VEKUtDebugVariable& variable, const std::string& name, const Pending& edit,
                     bool save) {
  Commit(variable, edit.before, save);
  if (history_ != nullptr) history_->Add(name, edit.beforeText, TextOf(variable));
}

// Closes edits whose row was filtered out or scrolled away in mid-edit, so that their live changes
// are still saved and recorded.
void Editors::EndFrame(bool save) {
  for (auto edit = pending_.begin(); edit != pending_.end();) {
    if (activeNow_.count(edit->first) > 0) {
      ++edit;
      continue;
    }
    // Ended without an edit, or its widget is gone: look the name up again, never keep a pointer.
    VEKUtDebugVariable* variable = VEKUtDebugVariable::GetByName(edit->first.c_str());
    // A variable that is no longer registered has nothing to save, so its entry is dropped without
    // a history step.
    if (variable != nullptr) Finish(*variable, edit->first, edit->second, save);
    edit = pending_.erase(edit);
  }
}

void Editors::Commit(VEKUtDebugVariable& variable, const Value& before, bool save) {
  if (!save) return;  // the live changes are all there is
  std::visit([&variable](const auto& value) { Resave(variable, value); }, before);
}

}  // namespace QuorlanPanelInternal
