// Arbitrary texts as value texts: the string class's number parsing, checked against the C
// library's own readers, its formatting read back, SetValueString of every variable type, and
// the reading by a type known at run time that quorlan-vars checks a text with. A text that is
// not accepted must leave the destination exactly as it was.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "NOXUnicodeString.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "format/VEKUtValueText.h"

namespace {

constexpr int kIntBefore = -424242;
constexpr double kDoubleBefore = -0.03125;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "fuzz_value_text: %s: '%.*s'\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

bool SameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// ReadValueText of `type` takes what the variable takes, and leaves `value` untouched otherwise.
// Returns the reading, with the value text in `value`.
VEKUtTextReading CheckReading(VEKUtValueType type, const NOXUnicodeString& text,
                              std::string_view bytes, bool accepted, NOXUnicodeString& value) {
  value = "untouched";
  const VEKUtTextReading reading = ReadValueText(type, text, value);
  if ((reading != VEKUtTextReading::kIgnored) != accepted) Fail("read by type differently", bytes);
  if (!accepted && value != "untouched") Fail("a reading by type that ignored changed", bytes);
  return reading;
}

// Outside the development stage: nothing is read or written while the variables change.
struct Variables {
  VEKUtDebugVariableBool flag{"Fuzz.Bool", "", false, "fuzz.cpp", 1};
  VEKUtDebugVariableInt number{"Fuzz.Int", "", 0, "fuzz.cpp", 2};
  VEKUtDebugVariableDouble real{"Fuzz.Double", "", 0.0, "fuzz.cpp", 3};
  VEKUtDebugVariableString text{"Fuzz.String", "", "", "fuzz.cpp", 4};
};

Variables& GetVariables() {
  static Variables variables;
  return variables;
}

// strtol reads what "%d" reads; it sees the text up to its first zero byte, as "%d" does.
void CheckInt(const NOXUnicodeString& text, std::string_view bytes) {
  int parsed = kIntBefore;
  const bool accepted = text.ConvertToNum(&parsed, "%d") != 0;
  const std::string terminated(bytes);
  char* end = nullptr;
  errno = 0;
  const long long reference = std::strtoll(terminated.c_str(), &end, 10);
  const bool readable =
      end != terminated.c_str() && errno != ERANGE && reference >= INT_MIN && reference <= INT_MAX;
  if (accepted != readable) Fail("int accepted differently from strtoll", bytes);
  if (!accepted && parsed != kIntBefore) Fail("a refused int text changed the number", bytes);
  if (accepted && parsed != reference) Fail("int read differently from strtoll", bytes);
  NOXUnicodeString value;
  const VEKUtTextReading reading = CheckReading(VEKUtValueType::kInt, text, bytes, accepted, value);
  if (accepted && (value != FormatInt(parsed) ||
                   (reading == VEKUtTextReading::kExact) != (bytes == std::to_string(parsed)))) {
    Fail("int read by type", bytes);
  }

  if (accepted) {
    NOXUnicodeString formatted;
    formatted.BuildFromNum(parsed, "%d");
    if (std::string(formatted.ConvertToChar()) != std::to_string(parsed)) {
      Fail("int formatted differently from printf", bytes);
    }
    int again = kIntBefore;
    if (formatted.ConvertToNum(&again, "%d") == 0 || again != parsed) {
      Fail("a formatted int does not read back", bytes);
    }
  }

  VEKUtDebugVariableInt& variable = GetVariables().number;
  variable.SetValue(kIntBefore, false);
  variable.SetValueString(text, false);
  if (variable.GetValue() != (accepted ? parsed : kIntBefore)) Fail("int variable", bytes);
}

// "%le" reads a subset of what strtod reads (an unfinished exponent such as "1e+" is no number
// to it), and the same number where both read one.
void CheckDouble(const NOXUnicodeString& text, std::string_view bytes) {
  double parsed = kDoubleBefore;
  const bool accepted = text.ConvertToNum(&parsed, "%le") != 0;
  if (!accepted && !SameDouble(parsed, kDoubleBefore)) {
    Fail("a refused double text changed the number", bytes);
  }
  NOXUnicodeString value;
  const VEKUtTextReading reading =
      CheckReading(VEKUtValueType::kDouble, text, bytes, accepted, value);
  double fromValue = kDoubleBefore;
  if (accepted && (value.ConvertToNum(&fromValue, "%le") == 0 || !SameDouble(fromValue, parsed))) {
    Fail("a double's text by type reads back differently", bytes);
  }
  if (accepted) {
    const std::string terminated(bytes);
    char* end = nullptr;
    const double reference = std::strtod(terminated.c_str(), &end);
    if (end == terminated.c_str() || !SameDouble(parsed, reference)) {
      Fail("double read differently from strtod", bytes);
    }
    // An exact reading is one number and nothing else, which strtod reads to the end.
    if (reading == VEKUtTextReading::kExact && end != terminated.c_str() + bytes.size()) {
      Fail("a double read exactly in part", bytes);
    }
    for (const char* format : {"%g", "%.17g"}) {
      NOXUnicodeString formatted;
      formatted.BuildFromNum(parsed, format);
      char printed[64];
      std::snprintf(printed, sizeof printed, format, parsed);
      if (std::string(formatted.ConvertToChar()) != printed) {
        Fail("double formatted differently from printf", bytes);
      }
      double again = kDoubleBefore;
      if (formatted.ConvertToNum(&again, "%le") == 0) Fail("a formatted double is refused", bytes);
      NOXUnicodeString reformatted;
      reformatted.BuildFromNum(again, format);
      // "%.17g" gives every double back exactly. "%g" gives its own text back, but not for a
      // subnormal number: with fewer significant bits than six digits need, the number that a
      // six-digit text is nearest to may print as another six digits.
      if (formatted != reformatted && std::fpclassify(parsed) != FP_SUBNORMAL) {
        Fail("a formatted double reads back differently", bytes);
      }
      if (std::strcmp(format, "%.17g") == 0 && !SameDouble(again, parsed)) {
        Fail("a double does not survive \"%.17g\"", bytes);
      }
    }
  }

  VEKUtDebugVariableDouble& variable = GetVariables().real;
  variable.SetValue(kDoubleBefore, false);
  variable.SetValueString(text, false);
  if (!SameDouble(variable.GetValue(), accepted ? parsed : kDoubleBefore)) {
    Fail("double variable", bytes);
  }
}

void CheckBool(const NOXUnicodeString& text, std::string_view bytes) {
  VEKUtDebugVariableBool& variable = GetVariables().flag;
  const bool isTrue = bytes == "true" || bytes == "1";
  const bool isFalse = bytes == "false" || bytes == "0";
  NOXUnicodeString value;
  CheckReading(VEKUtValueType::kBool, text, bytes, isTrue || isFalse, value);
  if ((isTrue || isFalse) && value != FormatBoolText(isTrue)) Fail("bool read by type", bytes);
  for (const bool before : {false, true}) {
    variable.SetValue(before, false);
    variable.SetValueString(text, false);
    if (variable.GetValue() != (isTrue ? true : isFalse ? false : before)) {
      Fail("bool variable", bytes);
    }
  }
}

void CheckString(const NOXUnicodeString& text, std::string_view bytes) {
  VEKUtDebugVariableString& variable = GetVariables().text;
  const NOXUnicodeString before = variable.GetValue();
  NOXUnicodeString read;
  const bool carried = CanCarryText(bytes);
  CheckReading(VEKUtValueType::kText, text, bytes, carried, read);
  if (carried && read != text) Fail("text read by type", bytes);
  variable.SetValueString(text, false);
  // A text that XML 1.0 cannot hold is refused and leaves the value.
  const NOXUnicodeString& value = variable.GetValue();
  const std::string_view expected =
      carried
          ? bytes
          : std::string_view(before.ConvertToChar(), static_cast<size_t>(before.GetLengthInByte()));
  if (std::string_view(value.ConvertToChar(), static_cast<size_t>(value.GetLengthInByte())) !=
      expected) {
    Fail("string variable", bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  unsetenv("NOXDevelopmentStage");
  GetVariables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (size > INT_MAX) return 0;
  const NOXUnicodeString text(bytes.data(), static_cast<int>(size));
  CheckInt(text, bytes);
  CheckDouble(text, bytes);
  CheckBool(text, bytes);
  CheckString(text, bytes);
  return 0;
}
