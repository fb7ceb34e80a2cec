// The stored-value table: variable name to the value text that the stored-value file held for
// it. The map is a module-wide object, defined in its place in the module frame; the store
// reaches it only through the functions below. Each may throw std::bad_alloc, also when the table
// could not be built while the library loaded; the callers contain it.
#ifndef VEK_UT_STORED_VALUE_TABLE_H
#define VEK_UT_STORED_VALUE_TABLE_H

#include "NOXUnicodeString.h"
#include "containers/VEKUtSortedMap.h"

using VEKUtStoredValueTable = VEKUtSortedMap<NOXUnicodeString, NOXUnicodeString>;

// The module-wide table. For the module frame, which defines it, and VEKUtStoredValueTable.cpp.
VEKUtStoredValueTable& GetStoredValueTable();

// Takes both texts over as the value stored under `name`; of several values stored under one
// name, the last wins. On failure the table is as it was.
void StoreValueText(NOXUnicodeString name, NOXUnicodeString value);

// Copies the text stored under `name` into `value` and returns true; returns false and leaves
// `value` as it was when there is none.
bool FindValueText(const NOXUnicodeString& name, NOXUnicodeString& value);

// Drops every stored text.
void ClearValueTexts();

#endif  // VEK_UT_STORED_VALUE_TABLE_H
