// Export macro of the presets library, Quorlan::Presets. QUORLAN_PRESETS_EXPORT marks its
// functions, and only them: everything else, pugixml linked in included, is hidden.
#ifndef QUORLAN_PRESETS_EXPORT_H
#define QUORLAN_PRESETS_EXPORT_H

#if defined(_WIN32)
#if defined(QUORLAN_PRESETS_BUILDING)
#define QUORLAN_PRESETS_EXPORT __declspec(dllexport)
#else
#define QUORLAN_PRESETS_EXPORT __declspec(dllimport)
#endif
#else
#define QUORLAN_PRESETS_EXPORT __attribute__((visibility("default")))
#endif

#endif  // QUORLAN_PRESETS_EXPORT_H
