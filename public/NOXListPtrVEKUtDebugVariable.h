// NOXListPtrVEKUtDebugVariable: a list of debug variable pointers, positions 1 to Size().
//
//   NOXListPtrVEKUtDebugVariable all;
//   VEKUtDebugVariable::GetAll(all);
//   for (int i = 1; i <= all.Size(); ++i) show(all[i]->GetName(), all[i]->GetValueString());
//
// A typed face of the framework's NOXRawCollPV: every member forwards to the member of the same
// name there. The list holds plain pointers and never deletes a variable; they go stale when the
// variables are destroyed. Not thread-safe.
#ifndef NOX_LIST_PTR_VEK_UT_DEBUG_VARIABLE_H
#define NOX_LIST_PTR_VEK_UT_DEBUG_VARIABLE_H

#include "NOXRawCollPV.h"
#include "QuorlanExport.h"

class VEKUtDebugVariable;

class QUORLAN_EXPORT NOXListPtrVEKUtDebugVariable : public NOXRawCollPV {
 public:
  using Comparison = int (*)(VEKUtDebugVariable*, VEKUtDebugVariable*);

  explicit NOXListPtrVEKUtDebugVariable(int capacity = 0);
  NOXListPtrVEKUtDebugVariable(const NOXListPtrVEKUtDebugVariable& other);
  NOXListPtrVEKUtDebugVariable(VEKUtDebugVariable** array, int count);
  ~NOXListPtrVEKUtDebugVariable() override;

  NOXListPtrVEKUtDebugVariable& operator=(const NOXListPtrVEKUtDebugVariable& other);
  // 1 when both lists hold the same pointers in the same order, else 0.
  int operator==(const NOXListPtrVEKUtDebugVariable& other) const;
  int operator!=(const NOXListPtrVEKUtDebugVariable& other) const;

  // REQUIRES: 1 <= position <= Size().
  VEKUtDebugVariable*& operator[](int position);
  VEKUtDebugVariable* operator[](int position) const;

  int Append(VEKUtDebugVariable* variable);
  int Append(const NOXListPtrVEKUtDebugVariable& other);
  int InsertAt(int position, VEKUtDebugVariable* variable);
  int Locate(VEKUtDebugVariable* variable, int from = 1) const;
  int NbOccur(VEKUtDebugVariable* variable);
  void FillArray(VEKUtDebugVariable** array, int count) const;

  int RemoveValue(VEKUtDebugVariable* variable);
  int Remove(const NOXListPtrVEKUtDebugVariable& other);
  void RemovePosition(int position);
  int RemovePosition(int position, unsigned int count);
  void RemoveAll(NOXCollec::MemoryHandling handling = NOXCollec::FreeMemory);
  int RemoveNulls();
  int RemoveDuplicates(NOXListPtrVEKUtDebugVariable* removed);

  // The number of elements.
  int Size() const { return count_; }
  // Sets the number of elements; new positions hold null.
  void Size(int size);
  void Swap(int first, int second);
  void QuickSort(Comparison compare);

  static int Compare(const NOXListPtrVEKUtDebugVariable& first,
                     const NOXListPtrVEKUtDebugVariable& second, Comparison compare);
  static void Intersection(const NOXListPtrVEKUtDebugVariable& first,
                           const NOXListPtrVEKUtDebugVariable& second,
                           NOXListPtrVEKUtDebugVariable& result);
};

#endif  // NOX_LIST_PTR_VEK_UT_DEBUG_VARIABLE_H
