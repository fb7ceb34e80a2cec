// Export macro of the framework library. Classes and functions marked with NOX_FRAMEWORK_EXPORT are
// the framework's interface; everything else in the library stays hidden.
#ifndef NOX_FRAMEWORK_EXPORT_H
#define NOX_FRAMEWORK_EXPORT_H

#if defined(_WIN32)
#if defined(NOX_FRAMEWORK_BUILDING)
#define NOX_FRAMEWORK_EXPORT __declspec(dllexport)
#else
#define NOX_FRAMEWORK_EXPORT __declspec(dllimport)
#endif
#else
#define NOX_FRAMEWORK_EXPORT __attribute__((visibility("default")))
#endif

#endif  // NOX_FRAMEWORK_EXPORT_H
