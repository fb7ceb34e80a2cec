// The stored-value file: where it lies, its one-time read into the stored-value table, and its
// rewrite from the registry. Everything here works only in the development stage and fails
// silently: values in memory are never touched by a failed read or write.
#ifndef VEK_UT_STORED_VALUES_H
#define VEK_UT_STORED_VALUES_H

#include "NOXUnicodeString.h"
#include "format/VEKUtStoredFileFormat.h"  // the path rule that GetStoreFilePath applies

class VEKUtDebugVariable;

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

// Rewrites the stored-value file from every registered variable, in the development stage.
void SaveDebugVariables();

// The full path of the file that loads and saves use now, or an empty text when there is no
// settings directory.
NOXUnicodeString GetStoreFilePath();

// What the save and the testing mode need of the registry, defined with it in
// variables/VEKUtRegistry.cpp: calls `visit(variable)` for every registered variable in
// ascending name order, until a call returns false; returns false then, true when every call
// returned true. May throw std::bad_alloc, also when the registry could not be built.
bool VisitRegistered(bool (*visit)(VEKUtDebugVariable& variable, void* context), void* context);

// VisitRegistered with any callable that takes a VEKUtDebugVariable& and returns bool.
template <typename Visit>
bool ForEachRegistered(Visit visit) {
  return VisitRegistered([](VEKUtDebugVariable& variable,
                            void* context) { return (*static_cast<Visit*>(context))(variable); },
                         &visit);
}

#endif  // VEK_UT_STORED_VALUES_H
