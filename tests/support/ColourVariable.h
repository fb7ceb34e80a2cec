// A kind of variable that an application writes itself, as the exported base class allows: a
// colour kept as a "#rrggbb" text. It implements the four value members and nothing else, so it
// also shows what the base class answers for the rest.
#ifndef QUORLAN_TESTS_COLOUR_VARIABLE_H
#define QUORLAN_TESTS_COLOUR_VARIABLE_H

#include <cctype>
#include <cstring>

#include "VEKUtDebugVariable.h"

class ColourVariable : public VEKUtDebugVariable {
 public:
  ColourVariable(const char* name, const char* colour, const char* file = "colour.cpp",
                 int line = 7)
      : VEKUtDebugVariable(name, "A colour", file, line), value_(colour), default_(colour) {
    RegisterAndAdoptStoredValue();
  }

  NOXUnicodeString GetValueString() const override { return value_; }
  void SetValueString(const NOXUnicodeString& text, bool save) override {
    if (!IsColour(text.ConvertToChar()) || text == value_) return;
    value_ = text;
    ReportChange(save);
  }
  bool IsDefault() const override { return value_ == default_; }
  void ResetValue(bool save) override { SetValueString(default_, save); }

  static bool IsColour(const char* text) {
    if (std::strlen(text) != 7 || text[0] != '#') return false;
    for (int i = 1; i < 7; ++i) {
      if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
  }

 private:
  NOXUnicodeString value_;
  NOXUnicodeString default_;
};

#endif  // QUORLAN_TESTS_COLOUR_VARIABLE_H
