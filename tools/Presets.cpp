#include "Presets.h"

bool IsUnderPrefix(const std::string& name, const std::string& prefix) {
  if (!prefix.empty() && prefix.back() == '.') return name.rfind(prefix, 0) == 0;
  return name.rfind(prefix, 0) == 0 && (name.size() == prefix.size() || name[prefix.size()] == '.');
}
