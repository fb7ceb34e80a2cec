#include "EditCommands.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "NOXOfficialVariable.h"
#include "StoredValueFile.h"
#include "ToolMessages.h"
#include "ToolStatus.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeXMLParser.h"
#include "ValueType.h"
#include "VariableTable.h"
#include "format/VEKUtStoredFileFormat.h"
#include "format/VEKUtValueText.h"

namespace {

// Applies `change` to every element named `name`; false when there is none.
template <typename Change>
bool ChangeNamed(std::vector<StoredElement>& elements, const std::string& name, Change change) {
  bool found = false;
  for (StoredElement& element : elements) {
    if (element.Get(kName) != name) continue;
    change(element);
    found = true;
  }
  return found;
}

int NoVariable(const std::string& name, const std::string& path,
               const std::vector<StoredElement>& elements, bool canAdd = false) {
  return Fail(kNotFound, NoVariableMessage(name, path, NamesOf(elements), canAdd));
}

// reset --all on a file that does not parse: the file is kept as FILE.bad, as the library keeps
// one, and an empty file takes its place, so every variable starts at its default. Returns
// whether it did that; any other state of the file is left to the normal path.
bool StartsOverUnparsable(const std::string& path, int& status) {
  std::vector<StoredElement> elements;
  std::string error;
  if (ReadStoredValueFile(path, elements, error) != VEKMpeXMLParser::STATUS_PARSE_ERROR) {
    return false;
  }
  const std::string aside = path + ".bad";
  std::string bytes;
  if (VEKMpeByteFile::ReadRegularFile(NOXUnicodeString(path), bytes) !=
          VEKMpeByteFile::Result::kOk ||
      VEKMpeByteFile::ReplaceWithBytes(NOXUnicodeString(aside), bytes) !=
          VEKMpeByteFile::Result::kOk) {
    status = Fail(kFailure, "cannot keep the unparsable '" + path + "' as '" + aside +
                                "', so it was left as it is: " + error);
    return true;
  }
  status = Store(path, {});
  if (status == kSuccess) {
    std::printf(
        "%s did not parse (%s); kept it as %s and started an empty file: every "
        "variable starts at its declared default\n",
        path.c_str(), error.c_str(), aside.c_str());
  }
  return true;
}

}  // namespace

// A note rather than a failure: the path is still the one the library would use once the stage
// is on, and scripts read it from standard output.
int RunPath(const CommandLine&, const std::string& path) {
  std::printf("%s\n", path.c_str());
  if (NOXDevelopmentStage(0) == 0) std::fprintf(stderr, "quorlan-vars: %s\n", StageOffNote());
  return kSuccess;
}

int RunList(const CommandLine&, const std::string& path) {
  std::vector<StoredElement> elements;
  if (int status = Load(path, false, elements)) return status;
  std::fputs(FormatVariableTable(RowsOfElements(elements)).c_str(), stdout);
  return kSuccess;
}

int RunGet(const CommandLine& line, const std::string& path) {
  std::vector<StoredElement> elements;
  if (int status = Load(path, false, elements)) return status;
  const std::string& name = line.operands[0];
  // The last one, because the library lets the last of several elements win.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->Get(kName) != name) continue;
    const std::string value = it->Get(kValue) + (it->IsDefault() ? kNotUsedNote : "") + "\n";
    std::fwrite(value.data(), 1, value.size(), stdout);
    return kSuccess;
  }
  return NoVariable(name, path, elements);
}

int RunSet(const CommandLine& line, const std::string& path) {
  std::vector<StoredElement> elements;
  if (int status = Load(path, line.add, elements)) return status;
  const std::string& name = line.operands[0];
  const std::string& value = line.operands[1];
  if (!CanCarryText(name) || !CanCarryText(value)) {
    return Fail(kFailure, kUncarriedTextMessage);
  }
  ValueCheck check;
  if (line.type) check = CheckValueText(*ParseValueType(*line.type), value, line.raw);
  if (!check.refusal.empty()) return Fail(kFailure, check.refusal + "; nothing was changed");
  std::optional<std::string> before;
  const bool found = ChangeNamed(elements, name, [&value, &before](StoredElement& element) {
    before = ShownValue(element);
    element.Set(kValue, value);
    element.Set(kIsDefault, IsDefaultText(false));
  });
  if (!found && !line.add) return NoVariable(name, path, elements, true);
  if (!found) elements.push_back(StoredElement::ForName(name, value));
  if (int status = Store(path, elements)) return status;
  PrintSetConfirmation(name, before, value, path, line.type.has_value(), check.note);
  return kSuccess;
}

int RunReset(const CommandLine& line, const std::string& path) {
  std::vector<StoredElement> elements;
  int status = kSuccess;
  if (line.all && StartsOverUnparsable(path, status)) return status;
  if ((status = Load(path, false, elements))) return status;
  size_t changed = 0;
  const auto markDefault = [&changed](StoredElement& element) {
    if (!element.IsDefault()) ++changed;
    element.Set(kIsDefault, IsDefaultText(true));
  };
  if (line.all) {
    for (StoredElement& element : elements) markDefault(element);
  } else if (!ChangeNamed(elements, line.operands[0], markDefault)) {
    return NoVariable(line.operands[0], path, elements);
  }
  if ((status = Store(path, elements))) return status;
  PrintResetConfirmation(line.all ? std::string() : line.operands[0], changed, elements.size(),
                         path);
  return kSuccess;
}
