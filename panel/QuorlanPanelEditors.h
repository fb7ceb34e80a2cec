// The typed editor of one row and the rule that saves an edit once, when it ends. Internal to the
// panel.
#ifndef QUORLAN_PANEL_EDITORS_H
#define QUORLAN_PANEL_EDITORS_H

#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "NOXUnicodeString.h"
#include "QuorlanPanel.h"

class VEKUtDebugVariable;

namespace QuorlanPanelInternal {

// Where a frame drew its items, by key; kept only for tests.
struct ItemRects : std::map<std::string, std::pair<ImVec2, ImVec2>> {};

// The value of a variable with none of the typed views, as its text.
struct ValueText {
  NOXUnicodeString text;
};

// While a value is dragged or typed, every change goes to the variable at once without a save,
// so the application sees it live. When the edit ends, the value from before the edit is put
// back without a save and the final one set with one: setters ignore a value that is already
// current, and so the one save is a real change. An edit whose widget is no longer drawn (its
// variable unloaded, its row scrolled away) ends at the end of the frame, by name.
class Editors {
 public:
  void BeginFrame();
  // Draws the editor of `variable`, registered as `name` in this frame's listing.
  void Draw(VEKUtDebugVariable& variable, const std::string& name, const QuorlanPanelHint* hint,
            bool save);
  void EndFrame(bool save);
  // Where the choices of an open combo box are drawn go to `items`, as "choice:LABEL"; null:
  // nowhere.
  void RecordInto(ItemRects* items) { record_ = items; }

 private:
  using Value = std::variant<int, double, NOXUnicodeString, ValueText>;

  void DrawBool(VEKUtDebugVariable& variable, bool save);
  void DrawInt(VEKUtDebugVariable& variable, const std::string& name, const QuorlanPanelHint* hint,
               bool save);
  void DrawDouble(VEKUtDebugVariable& variable, const std::string& name,
                  const QuorlanPanelHint* hint, bool save);
  void DrawString(VEKUtDebugVariable& variable, const std::string& name,
                  const QuorlanPanelHint* hint, bool save);
  void DrawText(VEKUtDebugVariable& variable, const std::string& name, bool save);
  // The editors a hint chooses; each returns false, drawing nothing, for a value it cannot read.
  bool DrawHinted(VEKUtDebugVariable& variable, const std::string& name,
                  const QuorlanPanelHint& hint, bool save);
  bool DrawColorText(VEKUtDebugVariable& variable, const std::string& name, bool save);
  bool DrawColorInt(VEKUtDebugVariable& variable, const std::string& name, bool save);
  bool DrawVector(VEKUtDebugVariable& variable, const std::string& name,
                  const QuorlanPanelHint& hint, bool save);
  // Follows the item just drawn: its start, its end. `before` is the value this frame began with.
  int Choose(const char* preview, const std::vector<std::string>& labels);
  void Track(VEKUtDebugVariable& variable, const std::string& name, const Value& before, bool save);
  static void Commit(VEKUtDebugVariable& variable, const Value& before, bool save);

  std::map<std::string, Value> pending_;  // edits in progress: the value from before each
  std::set<std::string> activeNow_;
  ItemRects* record_ = nullptr;
  std::vector<double> numbers_;  // a vector's numbers, kept to spare an allocation per row
};

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_EDITORS_H
