// The table that `quorlan-vars list` prints: one row per stored element, columns aligned.
#ifndef QUORLAN_TOOLS_VARIABLE_TABLE_H
#define QUORLAN_TOOLS_VARIABLE_TABLE_H

#include <string>
#include <vector>

#include "StoredValueFile.h"

// A header row and one row per element, in their order: name, value, default flag ("yes (not
// used)" when the library skips the element), tooltip and location ("file, line N"). Control
// characters in the cells are escaped (\n, \t, \r, \xHH) so that one element takes one line;
// columns are as wide as their widest cell in code points. Every line ends with '\n'; the last
// column is not padded.
std::string FormatVariableTable(const std::vector<StoredElement>& elements);

// `text` with its control characters escaped as the table escapes them, so that it takes one
// line.
std::string EscapeControlCharacters(const std::string& text);

#endif  // QUORLAN_TOOLS_VARIABLE_TABLE_H
