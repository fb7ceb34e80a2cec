// VEKUtDebugVariableBool: a debug variable holding a boolean value, with a default that the
// declaration fixes.
//
//   static VEKUtDebugVariableBool gShowMesh("Mesh.Show", "Draw the mesh edges", false,
//                                          __FILE__, __LINE__);
//   if (gShowMesh) drawEdges();
//   gShowMesh = true;                       // changes the value and rewrites the stored file
//
// At construction it registers under its name and, in the development stage, takes over the
// value that the stored-value file holds for that name. Its value text is "true" or "false"; "true"
// or "1" and "false" or "0" are read, every other text is ignored.
//
// Every setter compares first: setting the current value does nothing at all. A real change is
// saved (the stored-value file rewritten from every registered variable) when the trailing save
// flag is true, and always by the assignment operator.
//
// Threads: one thread at a time, like the whole library.
#ifndef VEK_UT_DEBUG_VARIABLE_BOOL_H
#define VEK_UT_DEBUG_VARIABLE_BOOL_H

#include "VEKUtDebugVariable.h"

class QUORLAN_EXPORT VEKUtDebugVariableBool : public VEKUtDebugVariable {
 public:
  VEKUtDebugVariableBool(const NOXUnicodeString& name, const NOXUnicodeString& toolTip,
                         bool defaultValue, const NOXUnicodeString& file, int line);
  ~VEKUtDebugVariableBool() override;

  VEKUtDebugVariableBool* ToDbgBool() override;

  // Sets the value and saves when that is a change; returns the current value.
  bool operator=(bool value);
  bool GetValue() const { return value_; }
  // The default that the declaration fixed.
  bool GetDefaultValue() const { return default_; }
  operator bool() const { return value_; }
  void SetValue(bool value, bool save);

  NOXUnicodeString GetValueString() const override;
  void SetValueString(const NOXUnicodeString& text, bool save) override;
  bool IsDefault() const override;
  void ResetValue(bool save) override;
  NOXUnicodeString GetDefaultValueString() const override;
  bool HasDefaultValueString() const override;

 private:
  bool value_;
  bool default_;
};

#endif  // VEK_UT_DEBUG_VARIABLE_BOOL_H
