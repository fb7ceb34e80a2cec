// The value types that `quorlan-vars set --type` checks a text against. The file records no types,
// so the check is only as good as the type the user names; it uses the typed variables' own rules
// for reading a text, so a text it accepts is one the variable takes over at its next start.
#ifndef QUORLAN_TOOLS_VALUE_TYPE_H
#define QUORLAN_TOOLS_VALUE_TYPE_H

#include <optional>
#include <string>

enum class ValueType { kBool, kInt, kDouble, kText };

// "bool", "int", "double" or "text"; nothing for any other word.
std::optional<ValueType> ParseValueType(const std::string& word);

// The names that ParseValueType takes, for messages: "bool|int|double|text".
const char* ValueTypeNames();

// Empty when a variable of `type` reads `text` as a value; otherwise one line that names the type
// and says which texts it reads.
std::string CheckValueText(ValueType type, const std::string& text);

#endif  // QUORLAN_TOOLS_VALUE_TYPE_H
