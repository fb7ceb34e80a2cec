// Where in a file the XML parser places an error, as a person looks for it: a line and a column
// rather than the byte offset that the parser gives.
#ifndef QUORLAN_TOOLS_TEXT_POSITION_H
#define QUORLAN_TOOLS_TEXT_POSITION_H

#include <cstddef>
#include <string>

// "line L, column C" of `offset` in the file whose bytes are `bytes`, both counted from 1. The
// offset counts bytes of the text as UTF-8, as the parser reads it: a file in UTF-16 or UTF-32
// (known by its byte order mark) is decoded first, and a byte order mark counts three bytes. A
// line ends at a line feed; a column counts characters (a tab is one, a byte order mark none).
std::string LineAndColumn(const std::string& bytes, size_t offset);

#endif  // QUORLAN_TOOLS_TEXT_POSITION_H
