// NOXRawCollPV: an ordered collection of untyped pointers, positions 1 to the size.
//
//   NOXRawCollPV list;
//   list.Append(&a);
//   list.Append(&b);
//   void* first = list[1];          // &a
//
// The collection never owns what its pointers point to. Positions outside 1 to the size are
// rejected by the members that take one (result 0, nothing changed), except operator[], which
// REQUIRES a valid position. Not thread-safe.
#ifndef NOX_RAW_COLL_PV_H
#define NOX_RAW_COLL_PV_H

#include "NOXCollec.h"
#include "NOXFrameworkExport.h"

class NOX_FRAMEWORK_EXPORT NOXRawCollPV {
 public:
  // Empty, with room for `capacity` pointers before the first reallocation.
  explicit NOXRawCollPV(int capacity = 0);
  NOXRawCollPV(const NOXRawCollPV& other);
  // A copy of the first `count` pointers of `array`.
  NOXRawCollPV(void** array, int count);
  virtual ~NOXRawCollPV();

  NOXRawCollPV& operator=(const NOXRawCollPV& other);
  // Nonzero when the sizes differ or some position holds different pointers.
  int operator!=(const NOXRawCollPV& other) const;

  // REQUIRES: 1 <= position <= the size.
  void*& operator[](int position);
  void* operator[](int position) const;

  // Append adds after the last position; both return the new size.
  int Append(void* pointer);
  int Append(const NOXRawCollPV& other);
  // Puts the pointer at `position` (1 to the size + 1), moving later ones back. Returns 1, or 0
  // for a position out of range.
  int InsertAt(int position, void* pointer);
  // Sets the size; new positions hold `filler`. Returns the new size, or 0 for a negative size.
  int Size(int size, void* filler);

  // The first position from `from` on that holds the pointer, or 0.
  int Locate(void* pointer, int from = 1) const;
  // How many positions hold the pointer.
  int NbOccur(void* pointer);

  // Removes the first occurrence; returns its position, or 0 when there is none.
  int RemoveValue(void* pointer);
  // Removes every occurrence of every pointer of `other`; returns how many were removed.
  int Remove(const NOXRawCollPV& other);
  // Removes up to `count` positions from `position` on; returns how many were removed.
  int RemovePosition(int position, unsigned int count);
  void RemovePosition(int position);
  // Removes the null pointers; returns how many were removed.
  int RemoveNulls();
  // Keeps the first occurrence of each pointer. The removed ones are appended to `removed` when
  // it is not null. Returns how many were removed.
  int RemoveDuplicates(NOXRawCollPV* removed);
  void RemoveAll(NOXCollec::MemoryHandling handling = NOXCollec::FreeMemory);

  // Exchanges two positions; does nothing when either is out of range.
  void Swap(int first, int second);
  // Sorts ascending; `compare` receives two elements and returns <0, 0 or >0 as qsort's does.
  void QuickSort(int (*compare)(const void*, const void*));
  // Copies the first pointers, up to `count`, into `array`.
  void FillArray(void** array, int count) const;

  // Appends to `result` the elements of `first` that also occur in `second`.
  static void Intersection(const NOXRawCollPV& first, const NOXRawCollPV& second,
                           NOXRawCollPV& result);
  // Compares element by element with `compare`, then by size: <0, 0 or >0.
  static int Compare(const NOXRawCollPV& first, const NOXRawCollPV& second,
                     int (*compare)(const void*, const void*));

 protected:
  int count_ = 0;  // the element count; derived lists read it directly

 private:
  void Reserve(int capacity);

  void** elements_ = nullptr;
  int capacity_ = 0;
};

#endif  // NOX_RAW_COLL_PV_H
