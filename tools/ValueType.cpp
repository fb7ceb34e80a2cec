#include "ValueType.h"

#include "NOXUnicodeString.h"
#include "format/VEKUtValueText.h"

namespace {

struct TypeInfo {
  ValueType type;
  const char* name;
  const char* reads;  // what the variable of this type reads, for the message
};

const TypeInfo kTypes[] = {
    {ValueType::kBool, "bool", "exactly true, 1, false or 0"},
    {ValueType::kInt, "int", "a decimal integer within 32 bits, such as 42 or -7"},
    {ValueType::kDouble, "double", "a number such as 0.5, 1e-6 or -3"},
    {ValueType::kText, "text", "any text that XML can hold"},
};

bool Reads(ValueType type, const NOXUnicodeString& text) {
  bool b = false;
  int i = 0;
  double d = 0;
  switch (type) {
    case ValueType::kBool:
      return ReadBoolText(text, b);
    case ValueType::kInt:
      return ReadIntText(text, i);
    case ValueType::kDouble:
      return ReadDoubleText(text, d);
    case ValueType::kText:
      break;
  }
  return true;
}

}  // namespace

std::optional<ValueType> ParseValueType(const std::string& word) {
  for (const TypeInfo& info : kTypes) {
    if (word == info.name) return info.type;
  }
  return std::nullopt;
}

const char* ValueTypeNames() { return "bool|int|double|text"; }

std::string CheckValueText(ValueType type, const std::string& text) {
  if (Reads(type, NOXUnicodeString(text.c_str(), static_cast<int>(text.size())))) {
    return std::string();
  }
  for (const TypeInfo& info : kTypes) {
    if (info.type != type) continue;
    return "'" + text + "' is not a " + info.name + " value: a " + info.name + " variable reads " +
           info.reads + " and would ignore this text, keeping its value";
  }
  return std::string();
}
