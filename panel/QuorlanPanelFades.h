// The fading highlight of the values that code changed while the panel showed them. Internal to
// the panel.
#ifndef QUORLAN_PANEL_FADES_H
#define QUORLAN_PANEL_FADES_H

#include <string>
#include <unordered_map>

namespace QuorlanPanelInternal {

// By name, the time of a variable's last change. A change is told between two frames, when
// Dear ImGui's clock may not be readable (no context is current), so it is marked and takes the
// time of the next frame: it shows at full strength there.
class Fades {
 public:
  static constexpr double kSeconds = 1.0;

  void Mark(const char* name) { changed_[name] = -1.0; }
  // Starts the marked fades at `now` and forgets the ended ones.
  void BeginFrame(double now);
  // 1 for a change in this frame, down to 0 at kSeconds after it; 0 for none.
  float Strength(const std::string& name) const;

 private:
  std::unordered_map<std::string, double> changed_;
  double now_ = 0;
};

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_FADES_H
