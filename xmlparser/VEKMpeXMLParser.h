// VEKMpeXMLParser: the application's XML parser utility. It reads an XML file into a DOM
// document, makes a new document with its root element, and writes a document or element to a
// file, replacing the earlier file atomically.
//
//   NOXIDOMElement_var root;
//   NOXUnicodeString error;
//   if (VEKMpeXMLParser::LoadXmlFile(path, root, error, 0,
//                                    VEKMpeXMLParser::DEFAULT_PROCESS_XINCLUDE) >= 0) { ... }
//
// Files are read in UTF-8 (with or without a byte order mark), or UTF-16 or UTF-32 with a byte
// order mark, and written in UTF-8 with an XML declaration and tab indentation. Every attribute
// text that is written reads back exactly, white space and control characters included.
// A document type declaration is skipped: its entities are never expanded and nothing external
// is fetched, so a reference to a declared entity reads as the literal text "&name;".
// XInclude is not supported and the file is not validated.
// Not thread-safe: used from one thread at a time.
#ifndef VEK_MPE_XML_PARSER_H
#define VEK_MPE_XML_PARSER_H

class NOXIDOMDocument_var;
class NOXIDOMElement_var;
class NOXIDOMNode_var;
class NOXUnicodeString;

class VEKMpeXMLParser {
 public:
  // Statuses: 0 on success, one of these on failure.
  static constexpr long STATUS_OK = 0;
  static constexpr long STATUS_INVALID_ARGUMENT = -1;  // empty path or handle, unwritable name
  static constexpr long STATUS_NOT_FOUND = -2;         // no file at the path
  static constexpr long STATUS_NOT_REGULAR_FILE = -3;  // a directory, FIFO, device...
  static constexpr long STATUS_IO_ERROR = -4;          // the system refused to read or write
  static constexpr long STATUS_PARSE_ERROR = -5;       // the file is not a well-formed document
  static constexpr long STATUS_OUT_OF_MEMORY = -6;
  static constexpr long STATUS_TOO_LARGE = -7;  // longer than VEKMpeByteFile::kMaxFileBytes

  // 0: XInclude is not supported, so its switch is off by default (and ignored when set).
  static const unsigned char DEFAULT_PROCESS_XINCLUDE;

  // Reads the XML file at `path` (a symbolic link to a regular file is followed) and points
  // `root` at its root element, which keeps the whole document alive. Returns STATUS_OK, or a
  // negative status with `root` empty and a description in `error` (the system's own reason
  // where the system refused); `error` is left as it was on success. A file with a syntax error, no
  // root element or more than one yields STATUS_PARSE_ERROR: nothing of a partly read file is
  // handed out. Where an element repeats an attribute, the first occurrence is the one GetAttribute
  // finds. `validate` and `processXInclude` are ignored.
  static long LoadXmlFile(const NOXUnicodeString& path, NOXIDOMElement_var& root,
                          NOXUnicodeString& error, unsigned char validate,
                          unsigned char processXInclude);

  // Points `document` at a new document and `root` at its root element named `rootName`.
  // Returns STATUS_OK, or a negative status with both handles empty: STATUS_INVALID_ARGUMENT
  // when the name cannot be written as an element name (see NOXIDOMElement_var.h).
  static long CreateDOMDocumentAndChildElement(NOXIDOMDocument_var& document,
                                               const NOXUnicodeString& rootName,
                                               NOXIDOMElement_var& root);

  // Writes `node` to the file at `path`: a document as a whole (elements created but never
  // appended are left out), an element as the root of the file. The file is replaced atomically
  // and keeps its permission bits; through a symbolic link the link's target is replaced (see
  // VEKMpeByteFile.h); what is not a regular file is never replaced (STATUS_NOT_REGULAR_FILE).
  // Returns STATUS_OK, or a negative status with a description in `error` (the system's own
  // reason where the system refused) and the earlier file untouched. An empty path or handle writes
  // nothing. When `systemError` is not null it receives the system's code behind the failure
  // (errno, GetLastError; see VEKMpeByteFile.h), or 0.
  static long WriteDOMNodeToFile(const NOXIDOMNode_var& node, const NOXUnicodeString& path,
                                 NOXUnicodeString& error, int* systemError = nullptr);
};

#endif  // VEK_MPE_XML_PARSER_H
