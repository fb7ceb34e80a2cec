// Names shared by the framework's collections.
#ifndef NOX_COLLEC_H
#define NOX_COLLEC_H

namespace NOXCollec {

// What RemoveAll does with the collection's storage.
enum MemoryHandling {
  KeepMemory,  // the storage stays allocated for later appends
  FreeMemory,  // the storage is released
};

}  // namespace NOXCollec

#endif  // NOX_COLLEC_H
