// Export macro of the Quorlan library. QUORLAN_EXPORT marks the library's interface, and only it:
// everything else is built with hidden visibility.
#ifndef QUORLAN_EXPORT_H
#define QUORLAN_EXPORT_H

#if defined(_WIN32)
#if defined(QUORLAN_BUILDING)
#define QUORLAN_EXPORT __declspec(dllexport)
#else
#define QUORLAN_EXPORT __declspec(dllimport)
#endif
#else
#define QUORLAN_EXPORT __attribute__((visibility("default")))
#endif

#endif  // QUORLAN_EXPORT_H
