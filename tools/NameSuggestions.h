// "Did you mean": the names most like a mistyped one, for quorlan-vars' messages.
#ifndef QUORLAN_TOOLS_NAME_SUGGESTIONS_H
#define QUORLAN_TOOLS_NAME_SUGGESTIONS_H

#include <string>
#include <vector>

// Up to `count` of `names` closest to `name`, closest first, without repeats: those within a few
// edits of it (ignoring letter case), or that contain it or are contained in it. Empty when none
// is close.
std::vector<std::string> ClosestNames(const std::string& name,
                                      const std::vector<std::string>& names, size_t count = 3);

#endif  // QUORLAN_TOOLS_NAME_SUGGESTIONS_H
