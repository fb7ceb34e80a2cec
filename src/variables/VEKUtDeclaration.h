// The steps that every typed variable shares, in one place: the end of its constructor, and the
// change rule of its setters.
#ifndef VEK_UT_DECLARATION_H
#define VEK_UT_DECLARATION_H

#include <new>
#include <utility>

#include "NOXUnicodeString.h"
#include "VEKUtChangeNotice.h"
#include "VEKUtDebugVariable.h"
#include "store/VEKUtStoredValues.h"

// Registers `variable`, declared as `name`, and copies the value text stored under the name into
// `stored`. Returns whether there was one. Never throws: when memory runs out the variable stays
// unregistered, as a refused duplicate does, and starts at its default. A variable whose name
// could not even be copied (its name is not `name`) is not registered under the wrong one.
bool RegisterAndLookUp(VEKUtDebugVariable& variable, const NOXUnicodeString& name,
                       NOXUnicodeString& stored);

// Accepts every value: the change rule's check for types that can hold any value they are given.
struct VEKUtAnyValue {
  template <typename T>
  bool operator()(const T&) const {
    return true;
  }
};

// The end of every typed constructor: registers `variable` and has it take over the value text
// stored under `name`, as its own SetValueString reads it, without a save. Called from the typed
// constructor's body, where the call reaches that class's SetValueString. `adopted(stored)` says
// whether the text was taken over or refused for itself; false means memory ran out on the way,
// and the stored file is then kept aside before the next save, which would drop that value.
// Taking over the stored value is no change to tell: the variable only now appears, which the
// registry's version tells.
template <typename Adopted = VEKUtAnyValue>
void RegisterAndAdopt(VEKUtDebugVariable& variable, const NOXUnicodeString& name,
                      Adopted adopted = Adopted()) {
  NOXUnicodeString stored;
  if (!RegisterAndLookUp(variable, name, stored)) return;
  const VEKUtUntoldChange untold(variable);
  variable.SetValueString(stored, false);
  if (!adopted(stored)) KeepStoredFileBeforeNextSave();
}

// The change rule of every typed setter, the one place that each change of `variable`'s value
// `current` goes through: compare first, and do nothing at all when the value is unchanged or
// `accepts` refuses it; otherwise store it, rewrite the stored-value file when `save` is true,
// and tell the subscriptions. A copy that runs out of memory leaves the value as it was, unsaved
// and untold.
template <typename T, typename Accepts = VEKUtAnyValue>
void ChangeValue(VEKUtDebugVariable& variable, T& current, const T& value, bool save,
                 Accepts accepts = Accepts()) {
  if (value == current || !accepts(value)) return;
  try {
    T copy(value);
    current = std::move(copy);
  } catch (const std::bad_alloc&) {
    return;
  }
  if (save) SaveDebugVariables();
  VEKUtNotifyChange(variable);
}

// The change rule for a value given as text: `read`, the type's rule for value texts, decides
// what the text means. A text that it refuses, or memory running out while it reads, changes
// nothing.
template <typename T>
void ChangeFromText(VEKUtDebugVariable& variable, T& current, const NOXUnicodeString& text,
                    bool save, bool (*read)(const NOXUnicodeString&, T&)) {
  T value = current;
  try {
    if (!read(text, value)) return;
  } catch (const std::bad_alloc&) {
    return;
  }
  ChangeValue(variable, current, value, save);
}

#endif  // VEK_UT_DECLARATION_H
