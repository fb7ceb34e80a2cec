// Texts that the library builds for itself: messages with "{0}" and "{1}" placeholders.
#ifndef VEK_UT_MESSAGE_H
#define VEK_UT_MESSAGE_H

#include "NOXUnicodeString.h"

// `pattern` with every "{0}" replaced by `first`.
NOXUnicodeString BuildMessage(const NOXUnicodeString& pattern, const NOXUnicodeString& first);
// `pattern` with every "{0}" replaced by `first`, then every "{1}" by `second`: a "{1}" that
// `first` brought in is replaced too, a "{0}" inside `second` is not.
NOXUnicodeString BuildMessage(const NOXUnicodeString& pattern, const NOXUnicodeString& first,
                              const NOXUnicodeString& second);

#endif  // VEK_UT_MESSAGE_H
