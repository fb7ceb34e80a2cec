/*
 * Turns stored-value elements into presets and back: one command filters the stored file's
 * elements into a new file or onto standard output, one merges a preset's elements into the stored
 * file, and one compares start values. Merge and comparison work on elements in memory, so a
 * command that fails to read an input returns before it writes or prints a result. A stored file
 * is rewritten only after the whole merge has succeeded.
 */
#include "PresetCommands.h"

#include <cstdio>
#include <vector>

#include "Presets.h"
#include "StoredValueFile.h"
#include "ToolMessages.h"
#include "ToolStatus.h"
#include "VEKMpeXMLParser.h"
#include "VariableTable.h"
#include "format/VEKUtValueText.h"

namespace {

// diff's status when the files differ, as diff(1) gives it.
constexpr int kDifferent = 1;

// Reads a file named on the command line. It is not the stored file, so the advice that the
// stored file's messages give (the library writes it, reset --all starts it over) does not apply.
int LoadNamed(const std::string& path, int notFound, std::vector<StoredElement>& elements) {
  std::string error;
  const long status = ReadStoredValueFile(path, elements, error);
  if (status == VEKMpeXMLParser::STATUS_OK) return kSuccess;
  // Only a missing file takes the caller's status: apply passes kNotFound, diff passes kFailure.
  // Any other read error is kFailure.
  if (status == VEKMpeXMLParser::STATUS_NOT_FOUND) return Fail(notFound, "no file '" + path + "'");
  return Fail(kFailure, "cannot read " + error);
}

bool IsSelected(const CommandLine& line, const StoredElement& element) {
  // A prefix outranks the other choices, so an element under it is taken even when it is marked
  // default.
  if (line.prefix) return IsUnderPrefix(element.Get(kName), *line.prefix);
  return line.all || !element.IsDefault();
}

// Tests in the same order as IsSelected, so that the confirmation names the rule that was applied.
std::string SelectionName(const CommandLine& line) {
  return line.prefix ? "under " + *line.prefix : line.all ? "all" : "changed";
}

// What a stored file may hold and set refuses too: a text XML 1.0 cannot hold would make a file
// that other readers refuse, and a text variable ignores it.
bool CarriesOnlyXmlText(const std::vector<StoredElement>& elements) {
  for (const StoredElement& element : elements) {
    if (!CanCarryText(element.Get(kName)) || !CanCarryText(element.Get(kValue))) return false;
  }
  return true;
}

void PrintApplyConfirmation(const Merge& merge, const std::string& preset,
                            const std::string& path) {
  size_t added = 0;
  for (const StartChange& change : merge.changes) {
    const std::string after = ShownStartValue(change.after);
    if (change.added) {
      ++added;
      std::printf("%s: added with %s\n", change.name.c_str(), after.c_str());
    } else {
      std::printf("%s: %s -> %s\n", change.name.c_str(), ShownStartValue(change.before).c_str(),
                  after.c_str());
    }
  }
  // Added names are also in `changes`, so they are subtracted: 5 changes of which 2 are added,
  // from a preset of 7 names, print "3 of 7 names changed, 2 added".
  std::printf("applied %s to %s: %zu of %zu names changed, %zu added\n", preset.c_str(),
              path.c_str(), merge.changes.size() - added, merge.names, added);
}

}  // namespace

int RunExport(const CommandLine& line, const std::string& path) {
  std::vector<StoredElement> elements;
  if (int status = Load(path, false, elements)) return status;
  std::vector<StoredElement> selected;
  for (const StoredElement& element : elements) {
    // Elements are copied whole and in file order, repeated names included, so the counts below
    // are of elements, not of names.
    if (IsSelected(line, element)) selected.push_back(element);
  }
  if (line.output) {
    if (int status = Store(*line.output, selected)) return status;
    std::printf("exported %zu of %zu elements (%s) from %s to %s\n", selected.size(),
                elements.size(), SelectionName(line).c_str(), path.c_str(), line.output->c_str());
    return kSuccess;
  }
  std::string bytes;
  std::string error;
  if (FormatStoredValueFile(selected, bytes, error) < 0) {
    return Fail(kFailure, "cannot write the preset: " + error);
  }
  // No confirmation follows on this path: standard output carries the preset itself, and another
  // line would end up in it.
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return kSuccess;
}

int RunApply(const CommandLine& line, const std::string& path) {
  const std::string& presetPath = line.operands[0];
  std::vector<StoredElement> preset;
  if (int status = LoadNamed(presetPath, kNotFound, preset)) return status;
  if (!CarriesOnlyXmlText(preset)) {
    return Fail(kFailure, "'" + presetPath +
                              "' holds a name or value with a control character other than tab, "
                              "line feed and carriage return, which XML 1.0 cannot hold; nothing "
                              "was changed");
  }
  std::vector<StoredElement> elements;
  if (int status = Load(path, line.add, elements)) return status;
  const Merge merge = MergePreset(preset, line.add, elements);
  // With unknown names the merge has left `elements` as they were, and returning here keeps the
  // file untouched too.
  if (!merge.unknown.empty()) {
    return Fail(kNotFound, UnknownPresetNamesMessage(merge.unknown, presetPath, path, elements));
  }
  // Tests `modified`, not `changes`: a new Value on an element that stays marked default alters
  // the file's text but no start value, so the file is written while 0 names are reported changed.
  if (merge.modified) {
    if (int status = Store(path, elements)) return status;
  }
  PrintApplyConfirmation(merge, presetPath, path);
  return kSuccess;
}

int RunDiff(const CommandLine& line, const std::string&) {
  const std::string& aPath = line.operands[0];
  std::vector<StoredElement> a;
  if (int status = LoadNamed(aPath, kFailure, a)) return status;
  std::vector<std::string> lines;
  if (line.operands.size() == 1) {
    // A single file is compared with the declared defaults: names without a value of their own are
    // skipped, so a file of defaults prints nothing and gives kSuccess.
    for (const auto& [name, value] : ReadStartValues(a)) {
      if (value) lines.push_back(EscapeControlCharacters(name) + "=" + ShownStartValue(value));
    }
  } else {
    std::vector<StoredElement> b;
    if (int status = LoadNamed(line.operands[1], kFailure, b)) return status;
    lines = DiffStartValues(ReadStartValues(a), ReadStartValues(b), aPath, line.operands[1]);
  }
  for (const std::string& text : lines) std::printf("%s\n", text.c_str());
  return lines.empty() ? kSuccess : kDifferent;
}
