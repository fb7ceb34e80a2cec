// "Did you mean": the names most like a mistyped one, for the messages of quorlan-vars and of
// the launch overrides. Built once, into both; not installed.
#ifndef QUORLAN_LAUNCH_NAME_SUGGESTIONS_H
#define QUORLAN_LAUNCH_NAME_SUGGESTIONS_H

#include <string>
#include <vector>

namespace QuorlanNameSuggestions {

// Up to `count` of `names` closest to `name`, closest first, without repeats: those within a few
// edits of it (ignoring letter case), or that contain it or are contained in it. Empty when none
// is close.
std::vector<std::string> ClosestNames(const std::string& name,
                                      const std::vector<std::string>& names, size_t count = 3);

}  // namespace QuorlanNameSuggestions

#endif  // QUORLAN_LAUNCH_NAME_SUGGESTIONS_H
