#include "VariableTable.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr size_t kColumns = 5;
using Row = std::array<std::string, kColumns>;

// Code points, not bytes, so that a name in UTF-8 does not push its row out of line. Wide
// characters still take two columns on a terminal; that is not worth a width table here.
size_t Width(const std::string& text) {
  size_t width = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  }
  return width;
}

Row CellsOf(const VariableRow& row) {
  return {EscapeControlCharacters(row.name), EscapeControlCharacters(row.value),
          EscapeControlCharacters(row.isDefault), EscapeControlCharacters(row.tooltip),
          EscapeControlCharacters(row.file + ", line " + row.line)};
}

void AppendRow(const Row& row, const std::array<size_t, kColumns>& widths, std::string& out) {
  for (size_t c = 0; c < kColumns; ++c) {
    out += row[c];
    if (c + 1 < kColumns) out.append(widths[c] - Width(row[c]) + 2, ' ');
  }
  out += '\n';
}

}  // namespace

std::string FormatVariableTable(const std::vector<VariableRow>& entries) {
  std::vector<Row> rows{{"NAME", "VALUE", "DEFAULT", "TOOLTIP", "LOCATION"}};
  for (const VariableRow& entry : entries) rows.push_back(CellsOf(entry));
  std::array<size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], Width(row[c]));
  }
  std::string out;
  for (const Row& row : rows) AppendRow(row, widths, out);
  return out;
}

std::vector<VariableRow> RowsOfElements(const std::vector<StoredElement>& elements) {
  std::vector<VariableRow> rows;
  for (const StoredElement& element : elements) {
    rows.push_back({element.Get(kName), element.Get(kValue),
                    element.IsDefault() ? "yes (not used)" : "no", element.Get(kToolTip),
                    element.Get(kFile), element.Get(kLine)});
  }
  return rows;
}

// Backslashes stay as they are: Windows paths are common values and must stay readable, and
// `get` gives the exact text when it matters.
std::string EscapeControlCharacters(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      escaped += hex;
    } else {
      escaped += c;
    }
  }
  return escaped;
}
