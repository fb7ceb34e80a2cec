// VEKUtDebugVariableInt: a debug variable holding an integer value, with a default that the
// declaration fixes.
//
//   static VEKUtDebugVariableInt gMaxIterations("Solver.MaxIterations", "Iteration cap", 100,
//                                              __FILE__, __LINE__);
//   for (int i = 0; i < gMaxIterations; ++i) step();
//   gMaxIterations.SetValueString("250", true);  // parsed, changed and saved
//
// At construction it registers under its name and, in the development stage, takes over the
// value that the stored-value file holds for that name. Its value text is the plain decimal form; a
// text is read as scanf's "%d" reads it, and a text without a number in the int range is ignored.
//
// Every setter compares first: setting the current value does nothing at all. A real change is
// saved (the stored-value file rewritten from every registered variable) when the trailing save
// flag is true, and always by the assignment operator.
//
// Threads: one thread at a time, like the whole library.
#ifndef VEK_UT_DEBUG_VARIABLE_INT_H
#define VEK_UT_DEBUG_VARIABLE_INT_H

#include "VEKUtDebugVariable.h"

class QUORLAN_EXPORT VEKUtDebugVariableInt : public VEKUtDebugVariable {
 public:
  VEKUtDebugVariableInt(const NOXUnicodeString& name, const NOXUnicodeString& toolTip,
                        int defaultValue, const NOXUnicodeString& file, int line);
  ~VEKUtDebugVariableInt() override;

  VEKUtDebugVariableInt* ToDbgInt() override;

  // Sets the value and saves when that is a change; returns the current value.
  int operator=(int value);
  int GetValue() const { return value_; }
  // The default that the declaration fixed.
  int GetDefaultValue() const { return default_; }
  operator int() const { return value_; }
  void SetValue(int value, bool save);

  NOXUnicodeString GetValueString() const override;
  void SetValueString(const NOXUnicodeString& text, bool save) override;
  bool IsDefault() const override;
  void ResetValue(bool save) override;
  NOXUnicodeString GetDefaultValueString() const override;
  bool HasDefaultValueString() const override;

 private:
  int value_;
  int default_;
};

#endif  // VEK_UT_DEBUG_VARIABLE_INT_H
