#include "format/VEKUtValueText.h"

bool ReadBoolText(const NOXUnicodeString& text, bool& value) {
  if (text == "true" || text == "1") {
    value = true;
  } else if (text == "false" || text == "0") {
    value = false;
  } else {
    return false;
  }
  return true;
}

bool ReadIntText(const NOXUnicodeString& text, int& value) {
  return text.ConvertToNum(&value, "%d") != 0;
}

bool ReadDoubleText(const NOXUnicodeString& text, double& value) {
  return text.ConvertToNum(&value, "%le") != 0;
}

const char* FormatBoolText(bool value) { return value ? "true" : "false"; }

NOXUnicodeString FormatInt(int value) {
  NOXUnicodeString text;
  text.BuildFromNum(value, "%d");
  return text;
}

NOXUnicodeString FormatDoubleText(double value) {
  NOXUnicodeString text;
  text.BuildFromNum(value, "%g");
  return text;
}
