// Values overridden for this process only, and what a save writes for them meanwhile: the value
// text and default flag that each overridden variable had before its first override. A variable
// counts as changed otherwise, and its override ends, when a save finds that its value text is no
// longer the one the last override gave. Empty, and costing a save one test, while nothing is
// overridden.
#ifndef VEK_UT_OVERRIDES_H
#define VEK_UT_OVERRIDES_H

#include "NOXUnicodeString.h"

// Records that the variable `name` now holds `current` for this process only; `saved` and
// `savedDefault` are what it held before. A later override of the same name keeps the first
// saved texts and takes the new `current`. Throws std::bad_alloc with the table as it was.
void RememberOverride(const NOXUnicodeString& name, const NOXUnicodeString& saved,
                      bool savedDefault, const NOXUnicodeString& current);

// For a save, given the variable's current value text and default flag: when `name` is
// overridden and still holds what its override gave, replaces both by the saved ones; when it was
// changed otherwise, ends the override and leaves both. Never throws.
void WriteOverriddenAsSaved(const NOXUnicodeString& name, NOXUnicodeString& value,
                            bool& isDefault) noexcept;

// Ends every override, as the testing mode does.
void ForgetOverrides() noexcept;

#endif  // VEK_UT_OVERRIDES_H
