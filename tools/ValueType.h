// The value types that `quorlan-vars set --type` checks a text against. The file records no types,
// so the check is only as good as the type the user names; it reads the text by the typed
// variables' own rules (ReadValueText), so what it lets through is what the variable takes over
// at its next start.
#ifndef QUORLAN_TOOLS_VALUE_TYPE_H
#define QUORLAN_TOOLS_VALUE_TYPE_H

#include <optional>
#include <string>

#include "format/VEKUtValueText.h"

// "bool", "int", "double" or "text"; nothing for any other word.
std::optional<VEKUtValueType> ParseValueType(const std::string& word);

// The names that ParseValueType takes, for messages: "bool|int|double|text".
const char* ValueTypeNames();

// What `set --type` makes of a VALUE.
struct ValueCheck {
  // Why the text is not stored, in one line; empty when it is. A text that the variable ignores
  // is always refused; one that it reads as another value (" 7", "1.5", "12abc" for an int) is
  // refused unless `raw` is true.
  std::string refusal;
  // For the confirmation, when `raw` let through a text that the variable reads as another value:
  // the value it reads. Empty otherwise.
  std::string note;
};

ValueCheck CheckValueText(VEKUtValueType type, const std::string& text, bool raw);

#endif  // QUORLAN_TOOLS_VALUE_TYPE_H
