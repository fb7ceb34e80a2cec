/*
 * Runs XML files through the parser's write and load functions and checks exact bytes, round
 * trips, encodings and refusals. Most tests follow one path: BuildVariables makes a document from
 * rows of texts, Write stores it in the fixture's directory, Load reads it back, and ReadVariables
 * or Search turns the tree into texts to compare. Tests of foreign or damaged input put the bytes
 * on disk with WriteBytes and start at Load. The order of kAttributes ties these steps together,
 * since a text's place in its row decides which attribute it belongs to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "NOXIDOMDocument_var.h"
#include "NOXIDOMElement_var.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXUnicodeString.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeXMLParser.h"
#include "xml/ScratchDirectory.h"
#include "xml/XmlTestText.h"

namespace {

using Texts = std::vector<std::string>;

// The order matters twice: it assigns the texts of a row, and it is the order in which the file
// must list the attributes.
const char* const kAttributes[] = {"Name", "ToolTip", "Value", "IsDefault", "File", "Line"};

class ParserTest : public ScratchDirectory {
 protected:
  // Besides passing on the status, this checks on each call that an error text is given exactly
  // when the status is negative. Write does the same for the other direction.
  long Load(const std::string& name, NOXIDOMElement_var& root) {
    NOXUnicodeString error;
    const long status = VEKMpeXMLParser::LoadXmlFile(TextPathOf(name), root, error, 0,
                                                     VEKMpeXMLParser::DEFAULT_PROCESS_XINCLUDE);
    EXPECT_EQ(status < 0, !error.IsEmpty()) << name << ": " << error.ConvertToChar();
    return status;
  }

  long Write(const NOXIDOMNode_var& node, const std::string& name) {
    NOXUnicodeString error;
    const long status = VEKMpeXMLParser::WriteDOMNodeToFile(node, TextPathOf(name), error);
    EXPECT_EQ(status < 0, !error.IsEmpty()) << name << ": " << error.ConvertToChar();
    return status;
  }
};

// One element per row, each row's texts set in the order of kAttributes.
void BuildVariables(NOXIDOMDocument_var& document, NOXIDOMElement_var& root,
                    const std::vector<Texts>& rows) {
  // A failed ASSERT leaves this helper only; the calling test carries on with whatever was built.
  ASSERT_EQ(
      0, VEKMpeXMLParser::CreateDOMDocumentAndChildElement(document, "VEKUtDebugVariables", root));
  for (const Texts& row : rows) {
    NOXIDOMElement_var element;
    ASSERT_EQ(0, document.CreateElement("VEKUtDebugVariable", element));
    // A row may be shorter than kAttributes, and the remaining attributes are then not set at all.
    // It must not be longer, or the index would run past the array.
    for (size_t i = 0; i < row.size(); ++i) {
      ASSERT_EQ(0, element.SetAttribute(kAttributes[i], Text(row[i]))) << row[i];
    }
    ASSERT_EQ(0, root.AppendChild(element));
  }
}

// Reads column by column and turns the result into rows: names a and b fill the first place of
// rows 0 and 1, then the tooltips fill the second. An absent attribute reads as "", the same as an
// empty one.
std::vector<Texts> ReadVariables(const NOXIDOMElement_var& root) {
  std::vector<Texts> rows;
  NOXIDOMNodeList_var list;
  root.GetElementsByTagName("VEKUtDebugVariable", list);
  for (const char* attribute : kAttributes) {
    const Texts column = AttributeOverList(list, attribute);
    // The list does not change between passes, so this sizes the rows in the first pass and
    // changes nothing afterwards.
    rows.resize(column.size());
    for (size_t i = 0; i < column.size(); ++i) rows[i].push_back(column[i]);
  }
  return rows;
}

TEST_F(ParserTest, WrittenDocumentReadsBackWithItsElementsAndAttributesInOrder) {
  const std::vector<Texts> rows = {
      {"alpha", "First", "true", "false", "src/a.cpp", "12"},
      {"beta", "beta", "3.5", "true", "src/b.cpp", "-1"},
      {"gamma", "Third", "", "false", "", "0"},
  };
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  BuildVariables(document, root, rows);
  // Created but never appended, so it must appear neither in the file nor after loading.
  NOXIDOMElement_var orphan;
  ASSERT_EQ(0, document.CreateElement("Orphan", orphan));
  // Setting an attribute again changes its text, not its place.
  NOXIDOMNodeList_var list;
  NOXIDOMNode_var first;
  ASSERT_EQ(0, root.GetElementsByTagName("VEKUtDebugVariable", list));
  ASSERT_EQ(0, list.Item(0, first));
  ASSERT_EQ(0, NOXIDOMElement_var(first).SetAttribute("Name", "alpha"));

  ASSERT_EQ(0, Write(document, "out.xml"));
  const std::string file = ReadBytes("out.xml");
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // file begins.
  EXPECT_EQ(0u, file.rfind("<?xml version=\"1.0\"?>\n<VEKUtDebugVariables>\n", 0)) << file;
  EXPECT_EQ(std::string::npos, file.find("Orphan")) << file;
  size_t previous = 0;
  for (const char* attribute : kAttributes) {
    // The space before and the quote after the name make this match a whole attribute and not part
    // of the element name. Each find gives the first occurrence, so the positions compared are
    // those of the first element.
    const size_t at = file.find(std::string(" ") + attribute + "=\"");
    EXPECT_LT(previous, at) << attribute << " out of order in\n" << file;
    previous = at;
  }

  NOXIDOMElement_var loaded;
  ASSERT_EQ(0, Load("out.xml", loaded));
  NOXUnicodeString name;
  loaded.GetNodeName(name);
  EXPECT_EQ("VEKUtDebugVariables", Bytes(name));
  EXPECT_EQ(rows, ReadVariables(loaded));
  EXPECT_EQ(Texts(), Search(loaded, "Orphan", "Name"));
}

TEST_F(ParserTest, HostileAttributeTextsReadBackExactly) {
  const std::string texts[] = {
      "",
      " ",
      "  leading and trailing  ",
      "\"double\" and 'single'",
      "&amp; is not an escape here, nor &#65; nor &lt;",
      "<VEKUtDebugVariable Name=\"injected\"/>",
      "]]> <![CDATA[x]]> <!-- c --> <?pi?>",
      "\t\n\r",
      "line\r\nbreaks\n\nand\ttabs",
      std::string("\x01\x02\x1f\x7f", 4),
      "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 non-ASCII",
      "\xEF\xBB\xBF starts with a byte order mark",
      "C:\\dir\\\\file %s %d {0}",
      std::string(100000, 'x') + "&",
  };
  std::vector<Texts> rows;
  // The row number serves as the name, and the same text goes into ToolTip and Value.
  for (const std::string& text : texts) rows.push_back({std::to_string(rows.size()), text, text});
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  BuildVariables(document, root, rows);
  ASSERT_EQ(0, Write(document, "hostile.xml"));

  // White space in attributes must be written as references: raw, a reader turns it into spaces.
  const std::string file = ReadBytes("hostile.xml");
  EXPECT_NE(std::string::npos, file.find("Value=\"&#09;&#10;&#13;\"")) << file;
  // XML readers turn a raw carriage return into a line feed, so none may stand in the file, not
  // even as part of a line ending.
  EXPECT_EQ(std::string::npos, file.find('\r'));

  NOXIDOMElement_var loaded;
  ASSERT_EQ(0, Load("hostile.xml", loaded));
  const std::vector<Texts> read = ReadVariables(loaded);
  // The sizes must agree before the loop, which indexes both lists with the same number.
  ASSERT_EQ(rows.size(), read.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][1], read[i][1]) << "text " << i;
    EXPECT_EQ(rows[i][2], read[i][2]) << "text " << i;
  }
}

TEST_F(ParserTest, SearchIgnoresTheRootName) {
  // The wanted elements lie at several depths, one inside another, below a root with an unrelated
  // name.
  WriteBytes("foreign.xml",
             "<Other><VEKUtDebugVariable Name='a'/><x><y><VEKUtDebugVariable Name='b'>"
             "<VEKUtDebugVariable Name='c'/></VEKUtDebugVariable></y></x>"
             "<VEKUtDebugVariable Name='d'/></Other>");
  NOXIDOMElement_var root;
  ASSERT_EQ(0, Load("foreign.xml", root));
  EXPECT_EQ(Texts({"a", "b", "c", "d"}), Search(root, "VEKUtDebugVariable", "Name"));
}

TEST_F(ParserTest, MalformedFilesGiveAParseErrorAndNoRoot) {
  NOXIDOMDocument_var document;
  NOXIDOMElement_var written;
  BuildVariables(document, written, {{"a", "b", "c"}, {"d", "e", "f"}});
  ASSERT_EQ(0, Write(document, "whole.xml"));
  // This text ends with '>' and a line break. One case below drops those two characters and puts
  // eight zero bytes before a new '>', so the end tag looks closed if the zeros are skipped.
  const std::string whole = ReadBytes("whole.xml");

  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"white space", " \n\t "},
      {"declaration only", "<?xml version=\"1.0\"?>\n"},
      {"plain text", "VEKUtDebugVariables"},
      {"JSON", "{\"Name\": \"a\"}"},
      {"binary", std::string("\x00\x01\xfe\xff\x00", 5)},
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"truncated start tag", "<VEKUtDebugVariables"},
      {"unclosed", "<a><b x='1'/>"},
      {"mismatched end", "<a></b>"},
      {"broken attribute", "<a x='1/>"},
      {"two roots", "<a/><b/>"},
      // Zeros where a crash left a file's tail unwritten, with a '>' after them.
      {"end tag cut by a zero byte", std::string("<a><b/></a\0>", 12)},
      {"end tag cut by zeros", whole.substr(0, whole.size() - 2) + std::string(8, '\0') + ">"},
  };
  for (const auto& c : cases) {
    WriteBytes("bad.xml", c.bytes);
    // The handle starts on a valid element, so the null check proves that a failed load empties it
    // instead of leaving old data.
    NOXIDOMElement_var root = written;
    EXPECT_EQ(VEKMpeXMLParser::STATUS_PARSE_ERROR, Load("bad.xml", root)) << c.label;
    EXPECT_TRUE(root.IsNull()) << c.label;
  }
}

TEST_F(ParserTest, RepeatedAttributeReadsAsItsFirstOccurrence) {
  // Strict XML forbids repeating an attribute, yet this file loads, so the reading functions have
  // to agree on which occurrence counts.
  WriteBytes("repeated.xml",
             "<r><VEKUtDebugVariable Value='1' Name='first' Value='2' Name='second'/></r>");
  NOXIDOMElement_var root;
  ASSERT_EQ(0, Load("repeated.xml", root));
  EXPECT_EQ(Texts({"first"}), Search(root, "VEKUtDebugVariable", "Name"));
  // Read together, each name still gives its first occurrence, whatever order they are asked in.
  NOXIDOMNodeList_var list;
  NOXIDOMNode_var node;
  ASSERT_EQ(0, root.GetElementsByTagName("VEKUtDebugVariable", list));
  ASSERT_EQ(0, list.Item(0, node));
  const std::string_view names[2] = {"Name", "Value"};
  std::string_view texts[2];
  // Two names are answered, so the count is 2 although the element holds four attributes.
  EXPECT_EQ(2, NOXIDOMElement_var(node).ViewAttributes(names, texts, 2));
  EXPECT_EQ("first", texts[0]);
  EXPECT_EQ("1", texts[1]);
}

// UTF-8 to UTF-16 for the test texts, which hold no invalid sequences.
std::u16string ToUtf16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many bytes follow: 0xC3 is below 0xE0, so one; 0xE2 is below 0xF0,
    // so two; 0xF0 has three.
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The shifted mask keeps the lead byte's payload bits, and each following byte adds six more.
    // For C3 A9 the mask is 0x1F, leaving 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) code = code << 6 | (utf8[i + k] & 0x3F);
    i += 1 + extra;
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      // Code points from 0x10000 up need two units. For 0x1F600 the rest is 0xF600: its upper bits
      // 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string Utf16Bytes(const std::u16string& text, bool little_endian) {
  std::string bytes;
  // The byte order mark goes through the same loop as the text, so it comes out as FF FE in
  // little-endian order and FE FF in big-endian order.
  for (char16_t unit : u"\uFEFF" + text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little_endian ? low : high;
    bytes += little_endian ? high : low;
  }
  return bytes;
}

TEST_F(ParserTest, ReadsUtf8AndUtf16WithByteOrderMarks) {
  // Holds characters of two, three and four UTF-8 bytes; the last becomes a surrogate pair in
  // UTF-16.
  const std::string value = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  // The declaration names no encoding, so the reader has to go by the byte order mark, or take
  // UTF-8 without one.
  const std::string document =
      "<?xml version=\"1.0\"?>\n<r><VEKUtDebugVariable Name=\"n\" Value=\"" + value + "\"/></r>";
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"UTF-8", document},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + document},
      {"UTF-16 LE with BOM", Utf16Bytes(ToUtf16(document), true)},
      {"UTF-16 BE with BOM", Utf16Bytes(ToUtf16(document), false)},
  };
  for (const auto& c : cases) {
    WriteBytes("encoded.xml", c.bytes);
    NOXIDOMElement_var root;
    ASSERT_EQ(0, Load("encoded.xml", root)) << c.label;
    // Whatever the file's encoding, the text comes back as the same UTF-8 bytes.
    EXPECT_EQ(Texts({value}), Search(root, "VEKUtDebugVariable", "Value")) << c.label;
  }
}

TEST_F(ParserTest, DeclaredEntitiesAreNeitherExpandedNorFetched) {
  std::string laughs = "<!DOCTYPE r [\n<!ENTITY lol0 \"lol\">\n";
  // Each level refers ten times to the one before it, so expanding lol9 would give 10^9 copies of
  // a three-letter text, about 3 GB.
  for (int i = 1; i <= 9; ++i) {
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&lol" + std::to_string(i - 1) + ";";
    laughs += "\">\n";
  }
  laughs += "]>\n<r><VEKUtDebugVariable Name=\"bomb\" Value=\"&lol9;\"/></r>";
  WriteBytes("laughs.xml", laughs);
  NOXIDOMElement_var root;
  ASSERT_EQ(0, Load("laughs.xml", root));
  // The reference stays in the value as plain text, ampersand and semicolon included.
  EXPECT_EQ(Texts({"&lol9;"}), Search(root, "VEKUtDebugVariable", "Value"));

  WriteBytes("secret.txt", "TOP-SECRET");
  // Tries an absolute address, a relative name and a parameter entity. The target exists, so a
  // reader that fetched it would show its contents in the attributes.
  WriteBytes("external.xml", "<!DOCTYPE r [\n<!ENTITY abs SYSTEM \"file://" + PathOf("secret.txt") +
                                 "\">\n<!ENTITY rel SYSTEM \"secret.txt\">\n"
                                 "<!ENTITY % param SYSTEM \"secret.txt\">\n%param;\n]>\n"
                                 "<r><VEKUtDebugVariable Name=\"&rel;\" Value=\"&abs;\"/></r>");
  ASSERT_EQ(0, Load("external.xml", root));
  EXPECT_EQ(Texts({"&rel;"}), Search(root, "VEKUtDebugVariable", "Name"));
  EXPECT_EQ(Texts({"&abs;"}), Search(root, "VEKUtDebugVariable", "Value"));
}

TEST_F(ParserTest, WritesAnElementAsTheRootOfTheFile) {
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  BuildVariables(document, root, {{"a"}});
  NOXIDOMNodeList_var list;
  NOXIDOMNode_var node;
  ASSERT_EQ(0, root.GetElementsByTagName("VEKUtDebugVariable", list));
  ASSERT_EQ(0, list.Item(0, node));
  // The node written is a child in its document; on loading it is the root itself, so its
  // attribute is read directly from loaded.
  ASSERT_EQ(0, Write(node, "element.xml"));

  NOXIDOMElement_var loaded;
  ASSERT_EQ(0, Load("element.xml", loaded));
  EXPECT_EQ("a", AttributeOf(loaded, "Name"));
}

// The exact bytes, which files written earlier hold too: the declaration, tab indentation, one
// element per line, escaped attribute texts, and nothing of an element never appended.
TEST_F(ParserTest, WritesTheIndentedFormAfterTheDeclaration) {
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  // The first row sets two attributes and the second one, so attributes that were not set must be
  // missing from the file rather than empty.
  BuildVariables(document, root, {{"a", "<&\"\t"}, {"b"}});
  NOXIDOMElement_var orphan;
  ASSERT_EQ(0, document.CreateElement("Orphan", orphan));
  ASSERT_EQ(0, Write(document, "document.xml"));
  EXPECT_EQ(
      "<?xml version=\"1.0\"?>\n<VEKUtDebugVariables>\n"
      "\t<VEKUtDebugVariable Name=\"a\" ToolTip=\"&lt;&amp;&quot;&#09;\" />\n"
      "\t<VEKUtDebugVariable Name=\"b\" />\n</VEKUtDebugVariables>\n",
      ReadBytes("document.xml"));

  NOXIDOMNodeList_var list;
  NOXIDOMNode_var second;
  ASSERT_EQ(0, root.GetElementsByTagName("VEKUtDebugVariable", list));
  ASSERT_EQ(0, list.Item(1, second));
  ASSERT_EQ(0, Write(second, "element.xml"));
  // The element sits one level deep in its document but is written without indentation.
  EXPECT_EQ("<?xml version=\"1.0\"?>\n<VEKUtDebugVariable Name=\"b\" />\n",
            ReadBytes("element.xml"));
  // An element outside the tree is left out of its document's file, yet can be written when it is
  // passed itself.
  ASSERT_EQ(0, Write(orphan, "orphan.xml"));
  EXPECT_EQ("<?xml version=\"1.0\"?>\n<Orphan />\n", ReadBytes("orphan.xml"));
}

TEST_F(ParserTest, EmptyPathOrNodeReadsAndWritesNothing) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // A file made from an empty path would appear in the working directory.
  std::filesystem::current_path(Directory());
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  BuildVariables(document, root, {{"a"}});
  NOXUnicodeString error;
  EXPECT_EQ(VEKMpeXMLParser::STATUS_INVALID_ARGUMENT,
            VEKMpeXMLParser::WriteDOMNodeToFile(document, "", error));
  EXPECT_EQ(VEKMpeXMLParser::STATUS_INVALID_ARGUMENT,
            VEKMpeXMLParser::WriteDOMNodeToFile(NOXIDOMNode_var(), TextPathOf("x.xml"), error));
  // The file function below the parser refuses an empty path on its own as well.
  EXPECT_EQ(VEKMpeByteFile::Result::kInvalidPath, VEKMpeByteFile::ReplaceWithBytes("", "<a/>"));
  // Copied from a valid root, so the check below shows that the refused load empties the handle.
  NOXIDOMElement_var loaded = root;
  EXPECT_EQ(VEKMpeXMLParser::STATUS_INVALID_ARGUMENT,
            VEKMpeXMLParser::LoadXmlFile("", loaded, error, 0, 0));
  EXPECT_TRUE(loaded.IsNull());
  // Restored before the fixture removes the directory; otherwise later tests would run in a
  // working directory that no longer exists.
  std::filesystem::current_path(previous);
  // Covers both refused writes: neither a file from the empty path nor x.xml was created.
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
