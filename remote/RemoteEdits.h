// The changes that Poll applies, on the application's thread: a set by value or by text with the
// edit rules of the hints, and a reset of several variables in one write. A live edit (save
// false) remembers the value from before it, so that the set that finishes it writes the file
// once even when its value is the one the live sets already reached.
#ifndef QUORLAN_REMOTE_EDITS_H
#define QUORLAN_REMOTE_EDITS_H

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "NOXUnicodeString.h"
#include "RemoteMessage.h"

class VEKUtDebugVariable;

namespace QuorlanRemoteInternal {

class Edits {
 public:
  // `body` as the router checked it: a name, a value or a text, a save flag.
  Response Set(const nlohmann::json& body);
  // `body`: the names and a save flag.
  Response Reset(const nlohmann::json& body);
  // The variables came or went: a remembered value may belong to another one now.
  void Forget() { before_.clear(); }

 private:
  using Value = std::variant<bool, int, double, NOXUnicodeString>;

  Response SetNumber(VEKUtDebugVariable& variable, const std::string& name,
                     const nlohmann::json& value, bool save);
  Response SetFromText(VEKUtDebugVariable& variable, const std::string& name,
                       const std::string& text, bool save);
  // A set of a typed value, live or finishing an edit.
  void SetTyped(VEKUtDebugVariable& variable, const std::string& name, const Value& value,
                bool save);

  std::map<std::string, Value> before_;
};

}  // namespace QuorlanRemoteInternal

#endif  // QUORLAN_REMOTE_EDITS_H
