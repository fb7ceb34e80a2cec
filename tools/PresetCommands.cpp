#include "PresetCommands.h"

#include <cstdio>
#include <vector>

#include "Presets.h"
#include "StoredValueFile.h"
#include "ToolStatus.h"

namespace {

bool IsSelected(const CommandLine& line, const StoredElement& element) {
  if (line.prefix) return IsUnderPrefix(element.Get(kName), *line.prefix);
  return line.all || !element.IsDefault();
}

std::string SelectionName(const CommandLine& line) {
  return line.prefix ? "under " + *line.prefix : line.all ? "all" : "changed";
}

}  // namespace

int RunExport(const CommandLine& line, const std::string& path) {
  std::vector<StoredElement> elements;
  if (int status = Load(path, false, elements)) return status;
  std::vector<StoredElement> selected;
  for (const StoredElement& element : elements) {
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
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return kSuccess;
}
