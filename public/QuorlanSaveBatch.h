// QuorlanSaveBatch: many saved changes, one write of the stored-value file.
//
//   {
//     QuorlanSaveBatch batch;
//     for (const Setting& s : preset) VEKUtDebugVariable::SetValue(s.name, s.value, true);
//   }  // the file is written here, once
//
// While a batch is open, a change that would rewrite the stored-value file leaves the write to
// the batch; the outermost batch writes it once when it closes, and only when such a change
// happened. Batches nest, and need not close in the order they opened: the write comes when the
// last open one closes. Without a batch every saved change writes, as before. The callbacks of
// QuorlanSubscription still run at each change; only the write comes later.
//
// A batch never loses a save. One that ends by an exception writes in its destructor. At exit,
// a process that calls std::exit while a batch is open (so no destructor runs) still writes: the
// first batch of the process registers, from the module that opens it, a handler with
// std::atexit, which writes a pending save. Handlers and the destruction of static objects run
// in the reverse order of their registration, so the handler runs before the static objects
// that were constructed before that first batch are destroyed: the variables declared at
// namespace scope in the program and the modules loaded at start-up are still there to save.
// Open the first batch from main or later, not from a static constructor: a handler registered
// during static initialisation runs after the static objects constructed after it are
// destroyed, and its write leaves their variables out. When that module is unloaded, its
// handler runs then, writing what is pending, and the next batch registers one anew. A variable
// that leaves the registry while a batch is open is not in the batch's write.
//
// Threads: one thread at a time, like the whole library. Never throws.
#ifndef QUORLAN_SAVE_BATCH_H
#define QUORLAN_SAVE_BATCH_H

#include <cstdlib>

#include "QuorlanExport.h"

class QUORLAN_EXPORT QuorlanSaveBatch {
 public:
  // Opens a batch. Inline, so that the exit handler, when this is the first batch, is registered
  // by the module that opens it: it runs when that module ends.
  QuorlanSaveBatch() {
    Open([](void (*handler)()) { return std::atexit(handler); });
  }
  // Closes the batch; the last open batch writes the file when a saved change happened.
  ~QuorlanSaveBatch();

  QuorlanSaveBatch(const QuorlanSaveBatch&) = delete;
  QuorlanSaveBatch& operator=(const QuorlanSaveBatch&) = delete;

 private:
  // Opens the batch; registers the exit handler through `registerAtExit` when none is
  // registered, and again at a later batch when the registration failed.
  static void Open(int (*registerAtExit)(void (*handler)()));
};

#endif  // QUORLAN_SAVE_BATCH_H
