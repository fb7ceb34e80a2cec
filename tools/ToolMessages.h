// The texts that quorlan-vars shows: each command's help, its confirmations, and errors that say
// what to do next. The commands themselves live in quorlan_vars.cpp.
#ifndef QUORLAN_TOOLS_TOOL_MESSAGES_H
#define QUORLAN_TOOLS_TOOL_MESSAGES_H

#include <optional>
#include <string>
#include <vector>

#include "StoredValueFile.h"

// What `quorlan-vars COMMAND --help` adds to the command's usage line.
extern const char kPathDetails[];
extern const char kListDetails[];
extern const char kGetDetails[];
extern const char kSetDetails[];
extern const char kResetDetails[];
extern const char kExportDetails[];
extern const char kApplyDetails[];
extern const char kDiffDetails[];

// Why set refuses a NAME or VALUE that the stored file could not hold.
extern const char kUncarriedTextMessage[];

// After the value of an element marked default, which the library does not read.
extern const char kNotUsedNote[];

// Why `path` names a file that nothing uses now.
const char* StageOffNote();

// The file is absent: when the library writes it, and how to create it.
std::string NoFileMessage(const std::string& path);

// What to do about a file that cannot be read, by the parser's status; starts with "; ".
std::string ReadFailureAdvice(long status, const std::string& path);

// NAME is not among `names`, those of the file at `where` or of the application there: the
// closest of them and how to see them all, or add it.
std::string NoVariableMessage(const std::string& name, const std::string& where,
                              const std::vector<std::string>& names, bool canAdd);

// The elements' names, in file order.
std::vector<std::string> NamesOf(const std::vector<StoredElement>& elements);

// The value `element` holds before a set, as the confirmation shows it.
std::string ShownValue(const StoredElement& element);

// Standard output after a saved set; no `before` when NAME was added. `note`, when not empty, is
// a line of its own after it.
void PrintSetConfirmation(const std::string& name, const std::optional<std::string>& before,
                          const std::string& value, const std::string& path, bool typeChecked,
                          const std::string& note);

// Standard output after a saved reset of `name` (empty for --all), `changed` elements newly
// marked default.
void PrintResetConfirmation(const std::string& name, size_t changed, size_t total,
                            const std::string& path);

// A preset for apply holds `unknown`, names the stored file at `path` does not: each with the
// closest names the file holds, and how to add them.
std::string UnknownPresetNamesMessage(const std::vector<std::string>& unknown,
                                      const std::string& preset, const std::string& path,
                                      const std::vector<StoredElement>& elements);

#endif  // QUORLAN_TOOLS_TOOL_MESSAGES_H
