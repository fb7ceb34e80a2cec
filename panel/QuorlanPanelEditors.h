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

class History;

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
// variable unloaded, its row scrolled away) ends at the end of the frame, by name. Each edit
// that changed a value, a drag as much as a click, is one entry of the history, from the value
// before it to the one it ended with.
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
  void KeepHistoryIn(History* history) { history_ = history; }

 private:
  using Value = std::variant<int, double, NOXUnicodeString, ValueText>;
  struct Pending {
    Value before;
    std::string beforeText;
  };

  void DrawBool(VEKUtDebugVariable& variable, const std::string& name, bool save);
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
  void Finish(VEKUtDebugVariable& variable, const std::string& name, const Pending& edit,
              bool save);
  static void Commit(VEKUtDebugVariable& variable, const Value& before, bool save);
  // Sets a value by a click or a choice, whole at once, into the history too.
  template <typename Typed, typename T>
  void SetAtOnce(VEKUtDebugVariable& variable, const std::string& name, Typed& typed, T value,
                 bool save);

  std::map<std::string, Pending> pending_;  // edits in progress: the value from before each
  std::set<std::string> activeNow_;
  ItemRects* record_ = nullptr;
  History* history_ = nullptr;
  std::vector<double> numbers_;  // a vector's numbers, kept to spare an allocation per row
};

}  // namespace QuorlanPanelInternal

#endif  // QUORLAN_PANEL_EDITORS_H
