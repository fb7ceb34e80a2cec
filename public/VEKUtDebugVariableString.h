// VEKUtDebugVariableString: a debug variable holding a text value, with a default that the
// declaration fixes.
//
//   static VEKUtDebugVariableString gDumpDir("Output.DumpDir", "Where dumps go", "dumps",
//                                          __FILE__, __LINE__);
//   write(gDumpDir.GetValue());
//   gDumpDir = NOXUnicodeString("/tmp/dumps");
//   gDumpDir = std::string(home) + "/dumps";     // a std::string or std::string_view too
//   std::string dir = gDumpDir.GetValue();       // and back
//   if (gDumpDir == "dumps") { ... }
//
// At construction it registers under its name and, in the development stage, takes over the
// value that the stored-value file holds for that name. Every text that an XML 1.0 file can hold
// is accepted, the empty one included: valid UTF-8 without control characters other than tab,
// line feed and carriage return. Any other text is refused, set or stored, and leaves the value
// as it was: a std::string with an embedded zero byte among them. SetValueString and SetValue
// are the same operation.
//
// Every setter compares first: setting the current value does nothing at all. A real change is
// saved (the stored-value file rewritten from every registered variable) when the trailing save
// flag is true, and always by the assignment operator.
//
// Threads: one thread at a time, like the whole library.
#ifndef VEK_UT_DEBUG_VARIABLE_STRING_H
#define VEK_UT_DEBUG_VARIABLE_STRING_H

#include "VEKUtDebugVariable.h"

class QUORLAN_EXPORT VEKUtDebugVariableString : public VEKUtDebugVariable {
 public:
  VEKUtDebugVariableString(const NOXUnicodeString& name, const NOXUnicodeString& toolTip,
                           const NOXUnicodeString& defaultValue, const NOXUnicodeString& file,
                           int line);
  ~VEKUtDebugVariableString() override;

  VEKUtDebugVariableString* ToDbgString() override;

  // Sets the value and saves when that is a change; returns the current value.
  const NOXUnicodeString& operator=(const NOXUnicodeString& value);
  const NOXUnicodeString& GetValue() const { return value_; }
  // The default that the declaration fixed.
  const NOXUnicodeString& GetDefaultValue() const { return default_; }
  operator const NOXUnicodeString&() const { return value_; }
  // Whether the current value is `text`, byte for byte.
  bool operator==(const NOXUnicodeString& text) const { return value_ == text; }
  bool operator!=(const NOXUnicodeString& text) const { return !(value_ == text); }
  void SetValue(const NOXUnicodeString& value, bool save);

  NOXUnicodeString GetValueString() const override;
  void SetValueString(const NOXUnicodeString& text, bool save) override;
  bool IsDefault() const override;
  void ResetValue(bool save) override;
  NOXUnicodeString GetDefaultValueString() const override;
  bool HasDefaultValueString() const override;

 private:
  NOXUnicodeString value_;
  NOXUnicodeString default_;
};

#endif  // VEK_UT_DEBUG_VARIABLE_STRING_H
