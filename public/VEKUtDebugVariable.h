// VEKUtDebugVariable: the abstract base of every debug variable, and the registry that finds them.
//
// A debug variable is a named, typed value that a developer declares anywhere in the application,
// as a rule as a static object of one of the typed classes:
//
//   static VEKUtDebugVariableBool gShowMesh("ShowMesh", "Draw the mesh edges", false,
//                                            __FILE__, __LINE__);
//   if (gShowMesh) { ... }                       // a plain read
//   gShowMesh = true;                            // changes the value and saves it
//   bool on = false;
//   VEKUtDebugVariable::GetValue("ShowMesh", on);  // the same variable, by name
//
// Every variable registers itself under its name when it is constructed and leaves the registry
// when it is destroyed. The registry holds plain pointers: it never owns or deletes a variable.
// The first variable registered under a name keeps it; a later one of the same name stays out of
// the registry but works as a value on its own. So does a variable whose registration fails
// because memory runs out: not found by name, not listed, not saved, not reset by SetTesting.
//
// Code learns of changes through QuorlanSubscription, and of variables coming and going through
// GetRegistryVersion; QuorlanSaveBatch makes many saved changes one write of the file.
//
// Failures are results, not exceptions: when memory runs out, a set is refused and leaves the
// value, a save writes nothing and leaves the file, the start-up read reads nothing. Only the
// getters that return a text by value can throw std::bad_alloc, as any copy of a text can.
//
// Threads: the library takes no locks. Every member, lookups included, changes module-wide state,
// so it is used from one thread at a time.
#ifndef VEK_UT_DEBUG_VARIABLE_H
#define VEK_UT_DEBUG_VARIABLE_H

#include <cstdint>

#include "NOXUnicodeString.h"
#include "QuorlanExport.h"

class NOXListPtrVEKUtDebugVariable;
class VEKUtDebugVariableBool;
class VEKUtDebugVariableInt;
class VEKUtDebugVariableDouble;
class VEKUtDebugVariableString;

class QUORLAN_EXPORT VEKUtDebugVariable {
 public:
  // Name, tooltip (the name stands in for an empty one), source file and line of the
  // declaration. Does not register: the typed constructors do.
  VEKUtDebugVariable(const NOXUnicodeString& name, const NOXUnicodeString& toolTip,
                     const NOXUnicodeString& file, int line);
  // Leaves the registry when this variable is the one registered under its name.
  virtual ~VEKUtDebugVariable();

  VEKUtDebugVariable(const VEKUtDebugVariable&) = delete;
  VEKUtDebugVariable& operator=(const VEKUtDebugVariable&) = delete;

  // The typed view of this variable, or null when it is of another type.
  virtual VEKUtDebugVariableBool* ToDbgBool();
  virtual VEKUtDebugVariableInt* ToDbgInt();
  virtual VEKUtDebugVariableDouble* ToDbgDouble();
  virtual VEKUtDebugVariableString* ToDbgString();

  // The current value as text, in the form the stored-value file holds.
  virtual NOXUnicodeString GetValueString() const = 0;
  // Sets the current value from a text that the type accepts; any other text changes nothing.
  // When the value changes and `save` is true, the stored-value file is rewritten.
  virtual void SetValueString(const NOXUnicodeString& text, bool save) = 0;
  // Whether the current value equals the default value.
  virtual bool IsDefault() const = 0;
  // Puts the default value back; rewrites the stored-value file when that is a change and `save`
  // is true.
  virtual void ResetValue(bool save) = 0;
  // The default value as text, in the form of GetValueString, and whether this variable knows
  // it. Declared after the other virtual members so that their places in the table of virtual
  // functions stay as they were. The typed classes know their default. A class derived from this
  // one that does not override them knows it only while it holds it: then the default is the
  // current value text; otherwise GetDefaultValueString returns an empty text and
  // HasDefaultValueString false. A class that overrides one overrides both.
  virtual NOXUnicodeString GetDefaultValueString() const;
  virtual bool HasDefaultValueString() const;

  // SetValueString with a verdict: returns true when this variable's type takes `text`, whether
  // or not the value changed (a real change is saved when `save` is true, once), and false when
  // it refused the text and changed nothing. The typed classes answer by their own reading rule
  // (bool: "true", "1", "false", "0"; int and double: a number in the C locale, text after it
  // ignored; text: what the stored-value file can carry). For a class derived from this one the
  // text was taken when, after SetValueString, GetValueString() equals it or the value text
  // changed: a class that rewrites a text it takes into its current value reports false. Also
  // false when memory runs out, with the value as it was or, for a derived class, as its
  // SetValueString left it. Never throws std::bad_alloc.
  bool TrySetValueString(const NOXUnicodeString& text, bool save);
  // Sets the value from `text` for this process only, as TrySetValueString(text, false) does,
  // and returns its verdict. No save writes the overridden value: until the variable is changed
  // otherwise, every save writes for it the value text and default flag it had before its first
  // override, so the stored-value file keeps what it held. A save finds the variable changed
  // otherwise when its value text no longer equals the one the last override gave; then the
  // override ends and the current value is saved. A change that ends at the overridden value
  // again is not seen. SetTesting ends every override. A variable left out of the registry is
  // never saved, so nothing is kept for it. Returns false, with nothing changed, when memory runs
  // out. Never throws std::bad_alloc.
  bool OverrideValueString(const NOXUnicodeString& text);

  // Enters this variable in the registry under its name. When the name is taken, or memory runs
  // out, the registry keeps what it has and this one stays unregistered; nothing is reported.
  void Register();
  // What the typed constructors do last, for a class derived from this one: Register(), then,
  // when the stored-value file holds a text under this name, SetValueString(text, false), so the
  // value saved in an earlier run comes back. Call it at the end of the derived constructor,
  // where SetValueString is the derived class's own. Never throws; a refused text changes
  // nothing.
  void RegisterAndAdoptStoredValue();
  // Removes the registry entry under this variable's name when it points to this variable.
  void Unregister();

  // The registered variable with that name, or null.
  static VEKUtDebugVariable* GetByName(const NOXUnicodeString& name);
  // Appends every registered variable, in ascending name order, to `list`. What the list already
  // held stays in front. The pointers stay valid as long as the variables live. When memory runs
  // out the list ends early.
  static void GetAll(NOXListPtrVEKUtDebugVariable& list);

  // Reads the current value of the registered variable `name` into `value`. Returns false, and
  // leaves `value` as it was, when no variable of that name and of the value's type is registered.
  static bool GetValue(const NOXUnicodeString& name, bool& value);
  static bool GetValue(const NOXUnicodeString& name, int& value);
  static bool GetValue(const NOXUnicodeString& name, double& value);
  static bool GetValue(const NOXUnicodeString& name, NOXUnicodeString& value);

  // Sets the registered variable `name` to `value`, saving when that is a change and `save` is
  // true. Returns whether a variable of that name and of the value's type is registered: true
  // does not mean that the value changed. The `const char*` form reaches text variables only;
  // no text is parsed.
  static bool SetValue(const NOXUnicodeString& name, bool value, bool save);
  static bool SetValue(const NOXUnicodeString& name, int value, bool save);
  static bool SetValue(const NOXUnicodeString& name, double value, bool save);
  static bool SetValue(const NOXUnicodeString& name, const NOXUnicodeString& value, bool save);
  static bool SetValue(const NOXUnicodeString& name, const char* value, bool save);

  // A number that changes whenever a variable enters or leaves the registry, and at no other
  // time: a user interface that lists the variables keeps the number that its list was built
  // from and compares it each frame, rebuilding when it differs. Nothing is called when it
  // changes; value changes are told through QuorlanSubscription. Never throws.
  static std::uint64_t GetRegistryVersion();

  // Switches this process, for good, to the testing mode: the stored values are dropped, later
  // saves go to the testing file, and every registered variable returns to its default without a
  // save. Each further call resets the variables again.
  static void SetTesting();

  const NOXUnicodeString& GetName();
  const NOXUnicodeString& GetToolTip();
  NOXUnicodeString GetFile() const;
  int GetLine() const;
  // "<file>, line <line>".
  NOXUnicodeString GetLocation() const;

 protected:
  // For a class derived from this one, after its value really changed: rewrites the
  // stored-value file when `save` is true, then calls the callbacks of the subscriptions that
  // the change reaches, as a typed setter does (see QuorlanSubscription.h). Never throws; a
  // failed save leaves the file as it was.
  void ReportChange(bool save);

 private:
  NOXUnicodeString name_;
  NOXUnicodeString toolTip_;
  NOXUnicodeString file_;
  int line_;
};

#endif  // VEK_UT_DEBUG_VARIABLE_H
