/*
 * Puts a typed interface for VEKUtDebugVariable pointers over the untyped collection NOXRawCollPV.
 * The members hand their work to the raw collection, and what is added here is mostly the
 * conversion between typed and void pointers. VEKUtDebugVariable::GetAll fills such a list with
 * the addresses of the registered variables, so a list refers to variables that live elsewhere.
 */
#include "NOXListPtrVEKUtDebugVariable.h"

namespace {

// The raw collection calls a comparison with two untyped elements; a typed one is handed on
// unchanged, as both take two pointers. The cast goes through a plain function type to state
// that this is deliberate.
using RawComparison = int (*)(const void*, const void*);
RawComparison ToRaw(NOXListPtrVEKUtDebugVariable::Comparison compare) {
  return reinterpret_cast<RawComparison>(reinterpret_cast<void (*)()>(compare));
}

// Views the caller's array in place, without a temporary copy, so FillArray writes straight into
// it.
void** ToRaw(VEKUtDebugVariable** array) { return reinterpret_cast<void**>(array); }

}  // namespace

NOXListPtrVEKUtDebugVariable::NOXListPtrVEKUtDebugVariable(int capacity) : NOXRawCollPV(capacity) {}

NOXListPtrVEKUtDebugVariable::NOXListPtrVEKUtDebugVariable(
    const NOXListPtrVEKUtDebugVariable& other) = default;

NOXListPtrVEKUtDebugVariable::NOXListPtrVEKUtDebugVariable(VEKUtDebugVariable** array, int count)
    : NOXRawCollPV(ToRaw(array), count) {}

// The raw collection knows its elements only as void pointers, so no variable's destructor runs
// when a list goes. A variable that is destroyed leaves the registry but not the lists that hold
// its address.
NOXListPtrVEKUtDebugVariable::~NOXListPtrVEKUtDebugVariable() = default;

NOXListPtrVEKUtDebugVariable& NOXListPtrVEKUtDebugVariable::operator=(
    const NOXListPtrVEKUtDebugVariable& other) {
  if (this != &other) NOXRawCollPV::operator=(other);
  return *this;
}

int NOXListPtrVEKUtDebugVariable::operator==(const NOXListPtrVEKUtDebugVariable& other) const {
  // Turns the raw inequality round into exactly 1 or 0: a raw result of 0 gives 1, and any other
  // result gives 0. The operator below hands on the raw result as it comes.
  return NOXRawCollPV::operator!=(other) == 0 ? 1 : 0;
}

int NOXListPtrVEKUtDebugVariable::operator!=(const NOXListPtrVEKUtDebugVariable& other) const {
  return NOXRawCollPV::operator!=(other);
}

// Returns a reference to the element itself, so an assignment through it replaces the pointer in
// the list. The const overload returns a copy of the pointer, which still allows changes to the
// variable.
VEKUtDebugVariable*& NOXListPtrVEKUtDebugVariable::operator[](int position) {
  return reinterpret_cast<VEKUtDebugVariable*&>(NOXRawCollPV::operator[](position));
}

VEKUtDebugVariable* NOXListPtrVEKUtDebugVariable::operator[](int position) const {
  return static_cast<VEKUtDebugVariable*>(NOXRawCollPV::operator[](position));
}

int NOXListPtrVEKUtDebugVariable::Append(VEKUtDebugVariable* variable) {
  // The qualifier is needed: without it the call would find this same member and recurse without
  // end. The parameter type also matters, as it turns a pointer to a derived class into a
  // VEKUtDebugVariable pointer before it becomes void, the type that operator[] casts back to.
  return NOXRawCollPV::Append(variable);
}

int NOXListPtrVEKUtDebugVariable::Append(const NOXListPtrVEKUtDebugVariable& other) {
  return NOXRawCollPV::Append(other);
}

int NOXListPtrVEKUtDebugVariable::InsertAt(int position, VEKUtDebugVariable* variable) {
  return NOXRawCollPV::InsertAt(position, variable);
}

// Looks for the address, not the name: another variable with an equal name is a different element.
int NOXListPtrVEKUtDebugVariable::Locate(VEKUtDebugVariable* variable, int from) const {
  return NOXRawCollPV::Locate(variable, from);
}

int NOXListPtrVEKUtDebugVariable::NbOccur(VEKUtDebugVariable* variable) {
  return NOXRawCollPV::NbOccur(variable);
}

void NOXListPtrVEKUtDebugVariable::FillArray(VEKUtDebugVariable** array, int count) const {
  NOXRawCollPV::FillArray(ToRaw(array), count);
}

int NOXListPtrVEKUtDebugVariable::RemoveValue(VEKUtDebugVariable* variable) {
  return NOXRawCollPV::RemoveValue(variable);
}

int NOXListPtrVEKUtDebugVariable::Remove(const NOXListPtrVEKUtDebugVariable& other) {
  return NOXRawCollPV::Remove(other);
}

void NOXListPtrVEKUtDebugVariable::RemovePosition(int position) {
  NOXRawCollPV::RemovePosition(position);
}

int NOXListPtrVEKUtDebugVariable::RemovePosition(int position, unsigned int count) {
  return NOXRawCollPV::RemovePosition(position, count);
}

void NOXListPtrVEKUtDebugVariable::RemoveAll(NOXCollec::MemoryHandling handling) {
  NOXRawCollPV::RemoveAll(handling);
}

int NOXListPtrVEKUtDebugVariable::RemoveNulls() { return NOXRawCollPV::RemoveNulls(); }

int NOXListPtrVEKUtDebugVariable::RemoveDuplicates(NOXListPtrVEKUtDebugVariable* removed) {
  return NOXRawCollPV::RemoveDuplicates(removed);
}

void NOXListPtrVEKUtDebugVariable::Size(int size) { NOXRawCollPV::Size(size, nullptr); }

void NOXListPtrVEKUtDebugVariable::Swap(int first, int second) {
  NOXRawCollPV::Swap(first, second);
}

// The comparison receives two elements, not the addresses of their slots as qsort would pass.
void NOXListPtrVEKUtDebugVariable::QuickSort(Comparison compare) {
  NOXRawCollPV::QuickSort(ToRaw(compare));
}

int NOXListPtrVEKUtDebugVariable::Compare(const NOXListPtrVEKUtDebugVariable& first,
                                          const NOXListPtrVEKUtDebugVariable& second,
                                          Comparison compare) {
  return NOXRawCollPV::Compare(first, second, ToRaw(compare));
}

void NOXListPtrVEKUtDebugVariable::Intersection(const NOXListPtrVEKUtDebugVariable& first,
                                                const NOXListPtrVEKUtDebugVariable& second,
                                                NOXListPtrVEKUtDebugVariable& result) {
  NOXRawCollPV::Intersection(first, second, result);
}
