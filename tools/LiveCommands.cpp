#include "LiveCommands.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "LiveClient.h"
#include "ToolMessages.h"
#include "ToolStatus.h"
#include "VariableTable.h"
#include "format/VEKUtValueText.h"

namespace {

using nlohmann::json;

// A field of an entry that the answer may lack or give as another type: the tool shows what it
// can rather than fail over a field it only prints.
std::string TextField(const json& entry, const char* key) {
  const auto field = entry.find(key);
  return field != entry.end() && field->is_string() ? field->get<std::string>() : std::string();
}

bool FlagField(const json& entry, const char* key) {
  const auto field = entry.find(key);
  return field != entry.end() && field->is_boolean() && field->get<bool>();
}

std::string LineField(const json& entry) {
  const auto field = entry.find("line");
  return field != entry.end() && field->is_number_integer() ? field->dump() : std::string();
}

// A variable whose hint makes it read-only, which a reset would be refused for.
bool IsReadOnly(const json& entry) {
  const auto hint = entry.find("hint");
  return hint != entry.end() && hint->is_object() && FlagField(*hint, "readOnly");
}

VariableRow RowOf(const json& entry) {
  return {TextField(entry, "name"),
          TextField(entry, "text"),
          FlagField(entry, "isDefault") ? "yes" : "no",
          TextField(entry, "tooltip"),
          TextField(entry, "file"),
          LineField(entry)};
}

// The array under `key` of an answer, each element an object with a name; null when the answer
// is not of that shape.
const json* EntriesOf(const LiveAnswer& answer, const char* key) {
  if (!answer.body.is_object()) return nullptr;
  const auto entries = answer.body.find(key);
  if (entries == answer.body.end() || !entries->is_array()) return nullptr;
  for (const json& entry : *entries) {
    if (!entry.is_object() || !entry.contains("name")) return nullptr;
  }
  return &*entries;
}

// Why an answer other than 200 came, with what to do next; for a change, that nothing changed.
int FailAnswer(const LiveUrl& url, const LiveAnswer& answer, bool change) {
  const std::string at = "the application at " + url.shown;
  const std::string unchanged = change ? "; nothing was changed" : "";
  const std::string error = ErrorOf(answer);
  if (answer.status == 0) {
    return Fail(kFailure, "cannot reach " + at + ": " + answer.failure +
                              "; is it still running, and is this the URL that it printed?");
  }
  if (answer.status == 401) {
    return Fail(kFailure, at + " refused the token: it prints a new URL each time it starts; give "
                               "the one that it printed last");
  }
  if (answer.status == 503) {
    return Fail(kFailure,
                at + " did not answer in time" + (error.empty() ? "" : ": " + error) + unchanged);
  }
  if (answer.status >= 400 && answer.status < 500 && !error.empty()) {
    return Fail(kFailure, change ? error + unchanged : at + " refused the request: " + error);
  }
  return Fail(kFailure, at + " gave an answer (status " + std::to_string(answer.status) +
                            ") that is not the web panel's; is this the URL that it printed?" +
                            (change ? "; nothing may have changed" : ""));
}

int FailShape(const LiveUrl& url) {
  return Fail(kFailure, "the application at " + url.shown +
                            " gave an answer that is not the web panel's; is this the URL that "
                            "it printed?");
}

// The list's entries into `entries`.
int FetchList(const LiveUrl& url, json& entries) {
  const LiveAnswer answer = LiveGet(url, "/api/variables");
  if (answer.status != 200) return FailAnswer(url, answer, false);
  const json* found = EntriesOf(answer, "variables");
  if (found == nullptr) return FailShape(url);
  entries = *found;
  return kSuccess;
}

std::vector<std::string> NamesIn(const json& entries) {
  std::vector<std::string> names;
  for (const json& entry : entries) names.push_back(TextField(entry, "name"));
  return names;
}

// NAME is unknown: the file commands' message, with the closest names that the application has
// (none when even the list cannot be had).
int NoLiveVariable(const LiveUrl& url, const std::string& name) {
  const LiveAnswer answer = LiveGet(url, "/api/variables");
  const json* entries = answer.status == 200 ? EntriesOf(answer, "variables") : nullptr;
  const std::vector<std::string> names = entries ? NamesIn(*entries) : std::vector<std::string>();
  return Fail(kNotFound, NoVariableMessage(name, url.shown, names, false));
}

// The entry of NAME, as it is now, into `entry`.
int FetchVariable(const LiveUrl& url, const std::string& name, json& entry) {
  const LiveAnswer answer = LiveGet(url, "/api/variable", {{"name", name}});
  if (answer.status == 404) return NoLiveVariable(url, name);
  if (answer.status != 200) return FailAnswer(url, answer, false);
  if (!answer.body.is_object() || !answer.body.contains("variable") ||
      !answer.body["variable"].is_object()) {
    return FailShape(url);
  }
  entry = answer.body["variable"];
  return kSuccess;
}

int RunLiveList(const CommandLine&, const LiveUrl& url) {
  json entries;
  if (int status = FetchList(url, entries)) return status;
  std::vector<VariableRow> rows;
  for (const json& entry : entries) rows.push_back(RowOf(entry));
  std::fputs(FormatVariableTable(rows).c_str(), stdout);
  return kSuccess;
}

// The value text alone, even at the default: a running variable's value is the one it uses.
int RunLiveGet(const CommandLine& line, const LiveUrl& url) {
  json entry;
  if (int status = FetchVariable(url, line.operands[0], entry)) return status;
  const std::string text = TextField(entry, "text") + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  return kSuccess;
}

int RunLiveSet(const CommandLine& line, const LiveUrl& url) {
  const std::string& name = line.operands[0];
  const std::string& value = line.operands[1];
  // What the application could not keep in its file, it is not given either.
  if (!CanCarryText(name) || !CanCarryText(value)) return Fail(kFailure, kUncarriedTextMessage);
  json before;
  if (int status = FetchVariable(url, name, before)) return status;
  const LiveAnswer answer = LivePost(url, "/api/set", {{"name", name}, {"text", value}});
  if (answer.status == 404) return NoLiveVariable(url, name);
  if (answer.status != 200) return FailAnswer(url, answer, true);
  if (!answer.body.is_object() || !answer.body.contains("variable")) return FailShape(url);
  const std::string after = TextField(answer.body["variable"], "text");
  std::printf("%s: %s -> %s in %s\n", name.c_str(), TextField(before, "text").c_str(),
              after.c_str(), url.shown.c_str());
  // A double's own text ("1e3" is 1000) or a number kept within its hint's range.
  if (after != value)
    std::printf("the application took '%s' as %s\n", value.c_str(), after.c_str());
  return kSuccess;
}

// The names that a reset changes: those given, each checked against the list, or with --all
// every one not at its default that may be changed.
int NamesToReset(const CommandLine& line, const LiveUrl& url, const json& entries,
                 std::vector<std::string>& names) {
  if (line.all) {
    for (const json& entry : entries) {
      if (!FlagField(entry, "isDefault") && !IsReadOnly(entry)) {
        names.push_back(TextField(entry, "name"));
      }
    }
    return kSuccess;
  }
  const std::vector<std::string> known = NamesIn(entries);
  for (const std::string& name : line.operands) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      return Fail(kNotFound, NoVariableMessage(name, url.shown, known, false));
    }
    names.push_back(name);
  }
  return kSuccess;
}

// Each variable reset, from its value before (in `entries`) to the one after; for --all the
// count, as the file's reset --all gives it.
void PrintResets(const CommandLine& line, const LiveUrl& url, const json& entries,
                 const json& after, size_t readOnly) {
  std::map<std::string, const json*> before;
  for (const json& entry : entries) before[TextField(entry, "name")] = &entry;
  for (const json& entry : after) {
    const std::string name = TextField(entry, "name");
    const std::string text = TextField(entry, "text");
    const json* was = before[name];
    const std::string old = was != nullptr ? TextField(*was, "text") : std::string();
    if (line.all) {
      std::printf("%s: %s -> %s\n", name.c_str(), old.c_str(), text.c_str());
    } else if (was != nullptr && FlagField(*was, "isDefault")) {
      std::printf("%s: already at its default %s in %s\n", name.c_str(), text.c_str(),
                  url.shown.c_str());
    } else {
      std::printf("%s: %s -> %s (its default) in %s\n", name.c_str(), old.c_str(), text.c_str(),
                  url.shown.c_str());
    }
  }
  if (!line.all) return;
  std::printf("reset %zu of %zu variables to their defaults in %s", after.size(), entries.size(),
              url.shown.c_str());
  if (readOnly != 0) std::printf("; %zu read-only left as they are", readOnly);
  std::printf("\n");
}

int RunLiveReset(const CommandLine& line, const LiveUrl& url) {
  json entries;
  if (int status = FetchList(url, entries)) return status;
  std::vector<std::string> names;
  if (int status = NamesToReset(line, url, entries, names)) return status;
  size_t readOnly = 0;
  for (const json& entry : entries) {
    if (!FlagField(entry, "isDefault") && IsReadOnly(entry)) ++readOnly;
  }
  if (names.empty()) {
    PrintResets(line, url, entries, json::array(), readOnly);
    return kSuccess;
  }
  const LiveAnswer answer = LivePost(url, "/api/reset", {{"names", names}});
  if (answer.status == 404) return Fail(kNotFound, ErrorOf(answer) + "; nothing was changed");
  if (answer.status != 200) return FailAnswer(url, answer, true);
  const json* after = EntriesOf(answer, "variables");
  if (after == nullptr) return FailShape(url);
  PrintResets(line, url, entries, *after, readOnly);
  return kSuccess;
}

}  // namespace

int RunLive(const CommandLine& line) {
  LiveUrl url;
  const std::string error = ParseLiveUrl(*line.live, url);
  if (!error.empty()) return Fail(kFailure, error);
  const std::string& command = *line.command;
  if (command == "list") return RunLiveList(line, url);
  if (command == "get") return RunLiveGet(line, url);
  if (command == "set") return RunLiveSet(line, url);
  return RunLiveReset(line, url);
}
