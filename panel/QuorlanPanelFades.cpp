#include "QuorlanPanelFades.h"

namespace QuorlanPanelInternal {

void Fades::BeginFrame(double now) {
  now_ = now;
  for (auto fade = changed_.begin(); fade != changed_.end();) {
    if (fade->second < 0) fade->second = now;
    if (now - fade->second >= kSeconds) {
      fade = changed_.erase(fade);
    } else {
      ++fade;
    }
  }
}

// Most frames have no fade at all: no name is hashed then.
float Fades::Strength(const std::string& name) const {
  if (changed_.empty()) return 0.0f;
  auto fade = changed_.find(name);
  if (fade == changed_.end() || fade->second < 0) return 0.0f;
  return static_cast<float>(1.0 - (now_ - fade->second) / kSeconds);
}

}  // namespace QuorlanPanelInternal
