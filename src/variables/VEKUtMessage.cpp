/*
 * Fills placeholders in a copy of the pattern, "{0}" first: pattern "{0}", first "{1}" and second
 * "x" give "x".
 */
#include "VEKUtMessage.h"

NOXUnicodeString BuildMessage(const NOXUnicodeString& pattern, const NOXUnicodeString& first) {
  NOXUnicodeString message(pattern);
  message.ReplaceAll("{0}", first);
  return message;
}

NOXUnicodeString BuildMessage(const NOXUnicodeString& pattern, const NOXUnicodeString& first,
                              const NOXUnicodeString& second) {
  NOXUnicodeString message = BuildMessage(pattern, first);
  message.ReplaceAll("{1}", second);
  return message;
}
