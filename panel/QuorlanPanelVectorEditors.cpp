// The editors that a hint chooses for a value of several numbers: a colour, held in a text as
// "#rrggbb" or "#rrggbbaa" or in an int as 0xRRGGBB, and a text of numbers separated by commas.
// A value that does not read as the hint says returns false, and gets its type's own editor.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "QuorlanPanelEditors.h"
#include "VEKUtDebugVariable.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "imgui.h"

namespace QuorlanPanelInternal {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#" and two hex digits per channel, three or four channels; nothing else, no white space.
int ReadColor(const std::string& text, float channels[4]) {
  if (text.size() != 7 && text.size() != 9) return 0;
  if (text[0] != '#') return 0;
  int count = static_cast<int>(text.size() - 1) / 2;
  for (int i = 0; i < count; ++i) {
    int high = HexDigit(text[1 + 2 * i]);
    int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return 0;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return count;
}

int ToByte(float channel) {
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// In the letter case of `like`, so that an edit changes the digits only.
std::string WriteColor(const float channels[4], int count, const std::string& like) {
  bool upper = std::any_of(like.begin(), like.end(), [](char c) { return c >= 'A' && c <= 'F'; });
  std::string text = "#";
  char byte[3];
  for (int i = 0; i < count; ++i) {
    std::snprintf(byte, sizeof byte, upper ? "%02X" : "%02x", ToByte(channels[i]));
    text += byte;
  }
  return text;
}

// `size` numbers, each with white space around it allowed, separated by commas; read as
// std::from_chars does, which no locale changes.
bool ReadNumbers(const std::string& text, int size, std::vector<double>& numbers) {
  numbers.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find(',', start), text.size());
    size_t first = text.find_first_not_of(" \t", start);
    size_t last = text.find_last_not_of(" \t", end == 0 ? 0 : end - 1);
    if (first >= end || last == std::string::npos || last < first) return false;
    double number = 0;
    auto read = std::from_chars(text.data() + first, text.data() + last + 1, number);
    if (read.ec != std::errc() || read.ptr != text.data() + last + 1) return false;
    numbers.push_back(number);
    start = end + 1;
  }
  return static_cast<int>(numbers.size()) == size;
}

// The shortest text that reads back as each number, separated as `like` separates them.
std::string WriteNumbers(const std::vector<double>& numbers, const std::string& like) {
  const char* separator = like.find(", ") != std::string::npos ? ", " : ",";
  std::string text;
  char buffer[32];
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += separator;
    auto written = std::to_chars(buffer, buffer + sizeof buffer, numbers[i]);
    text.append(buffer, written.ptr);
  }
  return text;
}

}  // namespace

bool Editors::DrawColorText(VEKUtDebugVariable& variable, const std::string& name, bool save) {
  VEKUtDebugVariableString& typed = *variable.ToDbgString();
  NOXUnicodeString before = typed.GetValue();
  std::string text = before.ConvertToChar();
  float channels[4] = {0, 0, 0, 1};
  int count = ReadColor(text, channels);
  if (count == 0) return false;
  bool edited = count == 3 ? ImGui::ColorEdit3("##value", channels)
                           : ImGui::ColorEdit4("##value", channels, ImGuiColorEditFlags_AlphaBar);
  if (edited) typed.SetValue(WriteColor(channels, count, text).c_str(), false);
  Track(variable, name, before, save);
  return true;
}

bool Editors::DrawColorInt(VEKUtDebugVariable& variable, const std::string& name, bool save) {
  VEKUtDebugVariableInt& typed = *variable.ToDbgInt();
  int before = typed.GetValue();
  if (before < 0 || before > 0xFFFFFF) return false;
  float channels[3];
  for (int i = 0; i < 3; ++i)
    channels[i] = static_cast<float>((before >> (16 - 8 * i)) & 0xFF) / 255.0f;
  if (ImGui::ColorEdit3("##value", channels)) {
    typed.SetValue(ToByte(channels[0]) << 16 | ToByte(channels[1]) << 8 | ToByte(channels[2]),
                   false);
  }
  Track(variable, name, before, save);
  return true;
}

bool Editors::DrawVector(VEKUtDebugVariable& variable, const std::string& name,
                         const QuorlanPanelHint& hint, bool save) {
  VEKUtDebugVariableString& typed = *variable.ToDbgString();
  NOXUnicodeString before = typed.GetValue();
  std::string text = before.ConvertToChar();
  std::vector<double>& numbers = numbers_;
  if (!ReadNumbers(text, hint.vectorSize, numbers)) return false;
  float speed = hint.step > 0 ? static_cast<float>(hint.step) : 0.01f;
  // Rounded to the shown digits: the drag's speed is a float, and a step of 0.1 would otherwise
  // leave its error in the text.
  ImGuiSliderFlags flags = hint.hasRange ? ImGuiSliderFlags_AlwaysClamp : ImGuiSliderFlags_None;
  if (ImGui::DragScalarN("##value", ImGuiDataType_Double, numbers.data(), hint.vectorSize, speed,
                         hint.hasRange ? &hint.min : nullptr, hint.hasRange ? &hint.max : nullptr,
                         "%.6g", flags)) {
    if (hint.hasRange) {
      for (double& number : numbers) number = QuorlanClampEdit(&hint, number);
    }
    typed.SetValue(WriteNumbers(numbers, text).c_str(), false);
  }
  Track(variable, name, before, save);
  return true;
}

}  // namespace QuorlanPanelInternal
