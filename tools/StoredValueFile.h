// The stored-value file as quorlan-vars sees it: the "VEKUtDebugVariable" elements in file order,
// each with the six attributes that the library writes. Reading and writing go through the
// application's XML parser utility, so the tool reads a file exactly as the library does.
//
//   std::vector<StoredElement> elements;
//   std::string error;
//   if (ReadStoredValueFile(path, elements, error) == VEKMpeXMLParser::STATUS_OK) {
//     elements.front().Set(kValue, "5");
//     WriteStoredValueFile(path, elements, error);
//   }
//
// One thread at a time, as for the XML layer underneath.
#ifndef QUORLAN_TOOLS_STORED_VALUE_FILE_H
#define QUORLAN_TOOLS_STORED_VALUE_FILE_H

#include <array>
#include <optional>
#include <string>
#include <vector>

// The attributes of an element, in the order in which the library sets them.
enum StoredAttribute { kName, kToolTip, kValue, kIsDefault, kFile, kLine, kAttributeCount };

// The attribute's name in the file: "Name", "ToolTip", ...
const char* StoredAttributeName(StoredAttribute attribute);

// One "VEKUtDebugVariable" element. An attribute that the file did not carry stays absent, so
// that a rewrite does not invent it.
class StoredElement {
 public:
  StoredElement() = default;
  // A new element as the library would write it for a changed variable declared nowhere known.
  static StoredElement ForName(const std::string& name, const std::string& value);

  // The attribute's text; empty when it is absent, as the library reads it.
  std::string Get(StoredAttribute attribute) const;
  bool Has(StoredAttribute attribute) const { return attributes_[attribute].has_value(); }
  void Set(StoredAttribute attribute, const std::string& text) { attributes_[attribute] = text; }

  // Whether the library skips this element when it reads the file: "IsDefault" is exactly
  // "true" or "1".
  bool IsDefault() const;

 private:
  std::array<std::optional<std::string>, kAttributeCount> attributes_;
};

// Reads the file at `path` and replaces `elements` with its "VEKUtDebugVariable" elements,
// wherever they stand below the root, in document order. Returns the parser's status:
// STATUS_OK, or a negative status (STATUS_NOT_FOUND, STATUS_PARSE_ERROR, ...) with a one-line
// description in `error` and `elements` untouched.
long ReadStoredValueFile(const std::string& path, std::vector<StoredElement>& elements,
                         std::string& error);

// Writes a new file at `path` with the root "VEKUtDebugVariables" and `elements` below it, in
// their order, each with its present attributes in the order of StoredAttribute. The earlier
// file is replaced atomically. Returns STATUS_OK, or a negative status with a description in
// `error`; on failure nothing is written, not even part of the elements.
long WriteStoredValueFile(const std::string& path, const std::vector<StoredElement>& elements,
                          std::string& error);

// The bytes that WriteStoredValueFile would write for `elements`, for standard output. Returns
// STATUS_OK, or a negative status with a description in `error` and `bytes` untouched.
long FormatStoredValueFile(const std::vector<StoredElement>& elements, std::string& bytes,
                           std::string& error);

#endif  // QUORLAN_TOOLS_STORED_VALUE_FILE_H
