/*
 * Parses stored values from XML into one typed slot per variable: the constructor indexes the
 * slots by name, and Read finds each element's slot there and overwrites it.
 */
#include "ReadFloor.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

// slots_ has its full size before any address is taken, since a reallocation would invalidate the
// pointers in byName_.
ReadFloor::ReadFloor(const BenchVariables& table) : slots_(static_cast<size_t>(table.count)) {
  for (int i = 0; i < table.count; ++i) {
    Slot& slot = slots_[static_cast<size_t>(i)];
    slot.type = static_cast<BenchType>(table.types[i]);
    byName_.emplace(table.names[i], &slot);
  }
}

int ReadFloor::Read(const std::string& path) {
  pugi::xml_document document;
  if (!document.load_file(path.c_str())) return -1;
  int stored = 0;
  for (pugi::xml_node element : document.document_element().children("VEKUtDebugVariable")) {
    const char* isDefault = element.attribute("IsDefault").value();
    if (std::strcmp(isDefault, "true") == 0 || std::strcmp(isDefault, "1") == 0) continue;
    const auto found = byName_.find(std::string_view(element.attribute("Name").value()));
    if (found == byName_.end()) continue;
    Slot& slot = *found->second;
    const char* value = element.attribute("Value").value();
    switch (slot.type) {
      case kBenchBool:
        slot.boolValue = std::strcmp(value, "true") == 0 || std::strcmp(value, "1") == 0;
        break;
      case kBenchInt:
        slot.intValue = std::strtol(value, nullptr, 10);
        break;
      case kBenchDouble:
        slot.doubleValue = std::strtod(value, nullptr);
        break;
      default:
        slot.stringValue = value;
    }
    // Counts elements, so a repeated name adds two while its slot keeps the last value.
    ++stored;
  }
  return stored;
}
