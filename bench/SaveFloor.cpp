/*
 * Turns a set of records into an XML file that replaces its target in one step. The constructor
 * sorts the records once, so Save only walks them in order. Save builds the whole document in
 * memory, streams it through DescriptorWriter into a temporary file, and renames that file only if
 * the writing succeeded.
 */
#include "SaveFloor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <pugixml.hpp>
#include <utility>

namespace {

// Hands pugixml's output buffer straight to the file: no copy of the whole document.
class DescriptorWriter : public pugi::xml_writer {
 public:
  explicit DescriptorWriter(int fd) : fd_(fd) {}
  void write(const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    // write may take fewer bytes than asked: of 10 it may take 4, and the next pass sends the
    // other 6. A failure clears ok_ for good, so later chunks are skipped.
    while (ok_ && size > 0) {
      const ssize_t written = ::write(fd_, bytes, size);
      ok_ = written > 0;
      if (ok_) {
        bytes += written;
        size -= static_cast<size_t>(written);
      }
    }
  }
  bool Ok() const { return ok_; }

 private:
  int fd_;
  bool ok_ = true;
};

// A number's text lives in `buffer` until the next call overwrites it; Save can reuse one buffer
// because set_value copies the text.
const char* ValueText(const FloorRecord& r, char* buffer, size_t size) {
  switch (r.type) {
    case kBenchBool:
      return r.boolValue ? "true" : "false";
    case kBenchInt:
      std::snprintf(buffer, size, "%d", r.intValue);
      return buffer;
    case kBenchDouble:
      std::snprintf(buffer, size, "%g", r.doubleValue);
      return buffer;
    default:
      return r.stringValue.c_str();
  }
}

bool IsDefault(const FloorRecord& r) {
  switch (r.type) {
    case kBenchBool:
      return r.boolValue == r.boolDefault;
    case kBenchInt:
      return r.intValue == r.intDefault;
    case kBenchDouble:
      return r.doubleValue == r.doubleDefault;
    default:
      return r.stringValue == r.stringDefault;
  }
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

SaveFloor::SaveFloor(std::vector<FloorRecord> records) : position_(records.size()) {
  std::vector<int> order(records.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return records[static_cast<size_t>(a)].name < records[static_cast<size_t>(b)].name;
  });
  // With the names c, a, b, order is 1, 2, 0 and position_ becomes 2, 0, 1, so Record(0) still
  // finds c.
  for (size_t place = 0; place < order.size(); ++place) {
    position_[static_cast<size_t>(order[place])] = static_cast<int>(place);
    records_.push_back(std::move(records[static_cast<size_t>(order[place])]));
  }
}

bool SaveFloor::Save(const std::string& path) const {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("VEKUtDebugVariables");
  char value[64];
  char line[16];
  for (const FloorRecord& r : records_) {
    pugi::xml_node element = root.append_child("VEKUtDebugVariable");
    element.append_attribute("Name").set_value(r.name.c_str());
    element.append_attribute("ToolTip").set_value(r.toolTip.c_str());
    element.append_attribute("Value").set_value(ValueText(r, value, sizeof value));
    element.append_attribute("IsDefault").set_value(IsDefault(r) ? "true" : "false");
    element.append_attribute("File").set_value(r.file.c_str());
    std::snprintf(line, sizeof line, "%d", r.line);
    element.append_attribute("Line").set_value(line);
  }
  const std::string temporary = path + ".tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  DescriptorWriter writer(fd);
  document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  bool ok = writer.Ok() && fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is released even after a failed
  // write.
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  // The rename changes the directory, which needs its own fsync for the new entry to survive a
  // crash.
  const int directory = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ok = fsync(directory) == 0 && ok;
    close(directory);
  }
  return ok;
}
