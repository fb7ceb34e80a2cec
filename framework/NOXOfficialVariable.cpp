/*
 * Looks settings up in the process environment at each call, keeping no copy, and reads one of
 * them as a switch that is off when unset, empty or equal to an off word.
 */
#include "NOXOfficialVariable.h"

#include <initializer_list>

#include "NOXEnvironment.h"

const char* NOXGetOfficialVariable(const char* name) {
  return name != nullptr ? NOXEnvironment::Get(name) : nullptr;
}

namespace {

bool EqualsIgnoringCase(const char* text, const char* lower) {
  for (; *text != '\0' && *lower != '\0'; ++text, ++lower) {
    char c = (*text >= 'A' && *text <= 'Z') ? static_cast<char>(*text - 'A' + 'a') : *text;
    if (c != *lower) return false;
  }
  // Both texts must end together, so "of" does not match "off".
  return *text == *lower;
}

}  // namespace

int NOXDevelopmentStage(int /*reserved*/) {
  const char* value = NOXEnvironment::Get("NOXDevelopmentStage");
  if (value == nullptr || *value == '\0') return 0;
  for (const char* off : {"0", "false", "no", "off"}) {
    if (EqualsIgnoringCase(value, off)) return 0;
  }
  return 1;
}
