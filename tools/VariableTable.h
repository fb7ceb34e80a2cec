// The table that `quorlan-vars list` prints: one row per variable, columns aligned, the same for
// the elements of a stored file and for the variables of a running application.
#ifndef QUORLAN_TOOLS_VARIABLE_TABLE_H
#define QUORLAN_TOOLS_VARIABLE_TABLE_H

#include <string>
#include <vector>

#include "StoredValueFile.h"

// The cells of one row, as their texts are: the table escapes them.
struct VariableRow {
  std::string name;
  std::string value;
  std::string isDefault;  // the DEFAULT column
  std::string tooltip;
  std::string file;
  std::string line;
};

// A header row and one row per entry, in their order: name, value, default flag, tooltip and
// location ("file, line N"). Control characters in the cells are escaped (\n, \t, \r, \xHH) so
// that one entry takes one line; columns are as wide as their widest cell in code points. Every
// line ends with '\n'; the last column is not padded.
std::string FormatVariableTable(const std::vector<VariableRow>& rows);

// The rows of a stored file's elements: the default flag "yes (not used)" when the library skips
// the element, else "no".
std::vector<VariableRow> RowsOfElements(const std::vector<StoredElement>& elements);

// `text` with its control characters escaped as the table escapes them, so that it takes one
// line.
std::string EscapeControlCharacters(const std::string& text);

#endif  // QUORLAN_TOOLS_VARIABLE_TABLE_H
