/*
 * Maps type words to value types and turns the verdict of ReadValueText on a text into a refusal,
 * a note or neither. The table kTypes supplies both the words that are recognised and the wording
 * of the messages.
 */
#include "ValueType.h"

#include "NOXUnicodeString.h"

namespace {

struct TypeInfo {
  VEKUtValueType type;
  const char* name;
  const char* article;  // "an" before "int", "a" before the others
  const char* reads;    // what the variable of this type reads, for the message
};

const TypeInfo kTypes[] = {
    {VEKUtValueType::kBool, "bool", "a", "exactly true, 1, false or 0"},
    {VEKUtValueType::kInt, "int", "an", "a decimal integer within 32 bits, such as 42 or -7"},
    {VEKUtValueType::kDouble, "double", "a", "a number such as 0.5, 1e-6 or -3"},
    {VEKUtValueType::kText, "text", "a", "any text that XML can hold"},
};

const TypeInfo& InfoOf(VEKUtValueType type) {
  for (const TypeInfo& info : kTypes) {
    if (info.type == type) return info;
  }
  // A reference needs some row to refer to, so a type without one would be described as bool; give
  // each new type its row.
  return kTypes[0];
}

// "an int variable", "a bool variable", ...
std::string Variable(const TypeInfo& info) {
  return std::string(info.article) + " " + info.name + " variable";
}

}  // namespace

std::optional<VEKUtValueType> ParseValueType(const std::string& word) {
  for (const TypeInfo& info : kTypes) {
    if (word == info.name) return info.type;
  }
  return std::nullopt;
}

// Written out by hand, so a name added to kTypes must be added here as well.
const char* ValueTypeNames() { return "bool|int|double|text"; }

ValueCheck CheckValueText(VEKUtValueType type, const std::string& text, bool raw) {
  const TypeInfo& info = InfoOf(type);
  const std::string variable = Variable(info);
  NOXUnicodeString read;
  ValueCheck check;
  switch (ReadValueText(type, NOXUnicodeString(text), read)) {
    // Both strings stay empty, which tells the caller to store the text without remark.
    case VEKUtTextReading::kExact:
      break;
    case VEKUtTextReading::kIgnored:
      check.refusal = "'" + text + "' is not " + info.article + " " + info.name +
                      " value: " + variable + " reads " + info.reads +
                      "; it would ignore this text and keep its value";
      break;
    // Only here is `read` used. If an int variable reads 12abc as 12, the refusal says to write
    // 12; with `raw` the same 12 goes into the note and the refusal stays empty.
    case VEKUtTextReading::kLoose: {
      const std::string value(read.View());
      if (raw) {
        check.note = "stored as it is: " + variable + " reads it as " + value;
      } else {
        check.refusal = "'" + text + "' is read by " + variable + " as " + value + "; write " +
                        value + ", or pass --raw to store the text as it is";
      }
      break;
    }
  }
  return check;
}
