// The library's marker export: a plain, undecorated function that tells a loader this module is
// Quorlan. It takes nothing, returns 1 every time and has no other effect.
//
//   void* marker = dlsym(handle, "ORBELD_KRX2_INTERNAL_Quorlan");
#ifndef QUORLAN_MARKER_H
#define QUORLAN_MARKER_H

#include "QuorlanExport.h"

extern "C" QUORLAN_EXPORT int ORBELD_KRX2_INTERNAL_Quorlan();

#endif  // QUORLAN_MARKER_H
