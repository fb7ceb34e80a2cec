// The two COM names that the framework's interfaces mention. Windows declares both in its own
// headers; elsewhere they are provided here. Include <windows.h> before this header where both
// meet.
#ifndef NOX_COM_H
#define NOX_COM_H

struct IUnknown;

#ifndef E_FAIL
// A 32-bit status with the high bit set: negative, as every failure status is.
#define E_FAIL (static_cast<long>(static_cast<int>(0x80004005u)))
#endif

#endif  // NOX_COM_H
