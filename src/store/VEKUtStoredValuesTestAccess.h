// For test programs that link the library's objects and must read the stored-value file more
// than once in one process. Not part of the library's interface, and nothing in the library
// calls it.
#ifndef VEK_UT_STORED_VALUES_TEST_ACCESS_H
#define VEK_UT_STORED_VALUES_TEST_ACCESS_H

class VEKUtStoredValuesTestAccess {
 public:
  // Back to the state before the first load: the table emptied, no override remembered, the
  // loaded and testing flags cleared, no unreadable file remembered.
  static void Reset();
};

#endif  // VEK_UT_STORED_VALUES_TEST_ACCESS_H
