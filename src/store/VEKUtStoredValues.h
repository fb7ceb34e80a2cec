// The stored-value file: where it lies, its one-time read into the stored-value table, and its
// rewrite from the registry. Everything here works only in the development stage and fails
// silently: values in memory are never touched by a failed read or write.
#ifndef VEK_UT_STORED_VALUES_H
#define VEK_UT_STORED_VALUES_H

#include "NOXUnicodeString.h"
#include "format/VEKUtStoredFileFormat.h"  // the path rule that GetStoreFilePath applies

// Reads the stored-value file into the stored-value table, once per process: the first call in
// the development stage reads (or fails to), later calls do nothing.
void LoadStoredValues();

// Copies the value text stored under `name` into `value` and returns true; returns false and
// leaves `value` as it was when there is none or the development stage is not active.
bool LookupStoredValue(const NOXUnicodeString& name, NOXUnicodeString& value);

// To be called when memory ran out while a variable took over its stored value, or before it
// could register (so that saves leave it out): the stored-value file then holds a value that the
// next save would drop, so that file is kept aside as "<file>.bad" before the save replaces it,
// as an unreadable one is. Never throws.
void KeepStoredFileBeforeNextSave();

// Rewrites the stored-value file from every registered variable, in the development stage; inside
// a save batch, leaves the write to the last batch to close.
void SaveDebugVariables();

// The full path of the file that loads and saves use now, or an empty text when there is no
// settings directory.
NOXUnicodeString GetStoreFilePath();

// Whether the process switched to the testing mode.
bool IsTestingMode();

#endif  // VEK_UT_STORED_VALUES_H
