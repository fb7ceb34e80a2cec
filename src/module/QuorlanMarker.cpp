/*
 * Gives the library one C-linkage function that always returns 1.
 */
#include "QuorlanMarker.h"

extern "C" int ORBELD_KRX2_INTERNAL_Quorlan() { return 1; }
