// VEKUtDebugVariableDouble: a debug variable holding a floating-point value, with a default that
// the declaration fixes.
//
//   static VEKUtDebugVariableDouble gRelaxation("Solver.Relaxation", "Under-relaxation factor",
//                                             0.7, __FILE__, __LINE__);
//   x += gRelaxation * dx;
//   gRelaxation.SetValue(0.5, false);       // in memory only
//
// At construction it registers under its name and, in the development stage, takes over the
// value that the stored-value file holds for that name. Its value text is printf's "%g" form, six
// significant digits at most, so a value passes through the stored file rounded to them. A text is
// read as scanf's "%le" reads it. A NaN is never equal to anything, so setting NaN is always a
// change; -0 and 0 are the same value. IsDefault compares the value texts: values that print alike
// count as default.
//
// Every setter compares first: setting the current value does nothing at all. A real change is
// saved (the stored-value file rewritten from every registered variable) when the trailing save
// flag is true, and always by the assignment operator.
//
// Threads: one thread at a time, like the whole library.
#ifndef VEK_UT_DEBUG_VARIABLE_DOUBLE_H
#define VEK_UT_DEBUG_VARIABLE_DOUBLE_H

#include "VEKUtDebugVariable.h"

class QUORLAN_EXPORT VEKUtDebugVariableDouble : public VEKUtDebugVariable {
 public:
  VEKUtDebugVariableDouble(const NOXUnicodeString& name, const NOXUnicodeString& toolTip,
                           double defaultValue, const NOXUnicodeString& file, int line);
  ~VEKUtDebugVariableDouble() override;

  VEKUtDebugVariableDouble* ToDbgDouble() override;

  // Sets the value and saves when that is a change; returns the current value.
  double operator=(double value);
  double GetValue() const { return value_; }
  // The default that the declaration fixed.
  double GetDefaultValue() const { return default_; }
  operator double() const { return value_; }
  void SetValue(double value, bool save);

  NOXUnicodeString GetValueString() const override;
  void SetValueString(const NOXUnicodeString& text, bool save) override;
  bool IsDefault() const override;
  void ResetValue(bool save) override;
  NOXUnicodeString GetDefaultValueString() const override;
  bool HasDefaultValueString() const override;

 private:
  double value_;
  double default_;
};

#endif  // VEK_UT_DEBUG_VARIABLE_DOUBLE_H
