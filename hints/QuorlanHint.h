// QuorlanHint: what the application tells the panels about one variable, by name. One table
// serves the Dear ImGui panel and the web panel alike:
//
//   QuorlanSetHint("Solver.MaxIterations", QuorlanHint::Range(1, 1000, 5));
//   QuorlanSetHint("Mesh.Colour", QuorlanHint::Color());
//
// Values set elsewhere are shown as they are: a hint only shapes the panels' own edits, through
// the edit rules below, which both panels apply.
//
// Threads: like the library, one thread at a time; the panels read the table on the thread
// that draws them (the web panel in its Poll).
#ifndef QUORLAN_HINT_H
#define QUORLAN_HINT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct QuorlanHint {
  // Numbers: the panels keep their edits within [min, max] when hasRange; step is the change per
  // pixel of dragging (0: the panel picks one).
  bool hasRange = false;
  double min = 0;
  double max = 0;
  double step = 0;
  // Texts: the values offered. Ints: the label of each value in `values`.
  std::vector<std::string> choices;
  std::vector<int> values;
  // Shown, never edited or reset by the panels.
  bool readOnly = false;
  // A colour editor for a text "#rrggbb" or "#rrggbbaa" or an int 0xRRGGBB.
  bool color = false;
  // For a text of `vectorSize` numbers separated by commas, one field per number, within
  // [min, max] when hasRange, `step` per pixel dragged. 0: not a vector.
  int vectorSize = 0;

  static QuorlanHint Range(double min, double max, double step = 0);
  static QuorlanHint Step(double step);
  static QuorlanHint TextChoices(std::vector<std::string> texts);
  static QuorlanHint IntChoices(std::vector<std::pair<int, std::string>> labelledValues);
  static QuorlanHint ReadOnly();
  // A value that does not read as a colour or as `size` numbers gets its type's own editor.
  static QuorlanHint Color();
  static QuorlanHint Vector(int size, double step = 0);
  static QuorlanHint Vector(int size, double min, double max, double step = 0);
};

// The table, by full variable name. Setting replaces the name's hint; the panels show it from
// their next frame.
void QuorlanSetHint(const std::string& name, QuorlanHint hint);
void QuorlanClearHint(const std::string& name);
void QuorlanClearAllHints();
// The name's hint, or nullptr. The pointer holds until the name's hint is set or cleared.
const QuorlanHint* QuorlanFindHint(const std::string& name);
// Grows with every set and clear, so that a view built from the hints knows when to rebuild.
std::uint64_t QuorlanHintsVersion();

// The edit rules. An edit of a number is kept within the hint's range, if it has one (an int's
// range is the whole numbers within [min, max]); no hint, or none with a range, keeps it as it
// is. NaN is kept as it is.
double QuorlanClampEdit(const QuorlanHint* hint, double value);
int QuorlanClampEdit(const QuorlanHint* hint, int value);
// Whether a panel may edit or reset the variable: not when its hint is ReadOnly.
bool QuorlanEditable(const QuorlanHint* hint);

#endif  // QUORLAN_HINT_H
