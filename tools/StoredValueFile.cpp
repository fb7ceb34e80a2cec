#include "StoredValueFile.h"

#include <charconv>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "NOXIDOMDocument_var.h"
#include "NOXIDOMElement_var.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXUnicodeString.h"
#include "TextPosition.h"
#include "VEKMpeByteFile.h"
#include "VEKMpeXMLParser.h"
#include "format/VEKUtStoredFileFormat.h"

namespace {

// The parser leaves `error` empty when even the description could not be allocated.
std::string Describe(long status, const NOXUnicodeString& error, const std::string& path) {
  if (!error.IsEmpty()) return std::string(error.View());
  return "'" + path + "': status " + std::to_string(status);
}

// The parser places a syntax error at a byte of the text as UTF-8 (its description ends " at byte
// N"), which is not a byte of the file when that is UTF-16; a person looks for a line and a
// column, which the file's bytes give. The message stays as it was when they cannot be read.
std::string WithLineAndColumn(const std::string& error, const std::string& path) {
  static const char kAtByte[] = " at byte ";
  const size_t at = error.rfind(kAtByte);
  if (at == std::string::npos) return error;
  const char* digits = error.c_str() + at + sizeof kAtByte - 1;
  const char* end = error.c_str() + error.size();
  size_t offset = 0;
  const std::from_chars_result number = std::from_chars(digits, end, offset);
  std::string bytes;
  if (number.ec != std::errc() || number.ptr != end ||
      VEKMpeByteFile::ReadRegularFile(NOXUnicodeString(path), bytes) !=
          VEKMpeByteFile::Result::kOk) {
    return error;
  }
  return error.substr(0, at) + " at " + LineAndColumn(bytes, offset);
}

// Reads the element's attributes into `stored`. Returns false when one could not be read (memory
// ran out): an edit written from what was read would then lose that attribute.
bool ReadElement(const NOXIDOMElement_var& element, StoredElement& stored) {
  for (int a = 0; a < kAttributeCount; ++a) {
    const StoredAttribute attribute = static_cast<StoredAttribute>(a);
    NOXUnicodeString text;
    // 0 means present and 1 absent, which leaves the attribute out; a failure fails the read.
    const long status = element.GetAttribute(StoredAttributeName(attribute), text);
    if (status < 0) return false;
    if (status == 0) stored.Set(attribute, std::string(text.View()));
  }
  return true;
}

// Appends one element to `root`; false when any step fails. The caller then writes nothing, as
// the library's save does: a file missing an element or an attribute would lose a value.
bool AppendElement(const NOXIDOMDocument_var& document, NOXIDOMElement_var& root,
                   const StoredElement& stored) {
  NOXIDOMElement_var element;
  document.CreateElement(kVEKUtVariableElement, element);
  if (element.IsNull()) return false;
  for (int a = 0; a < kAttributeCount; ++a) {
    const StoredAttribute attribute = static_cast<StoredAttribute>(a);
    if (!stored.Has(attribute)) continue;
    if (element.SetAttribute(StoredAttributeName(attribute),
                             NOXUnicodeString(stored.Get(attribute))) < 0) {
      return false;
    }
  }
  return root.AppendChild(element) >= 0;
}

}  // namespace

const char* StoredAttributeName(StoredAttribute attribute) {
  static const char* const kNames[kAttributeCount] = {
      kVEKUtNameAttribute,      kVEKUtToolTipAttribute, kVEKUtValueAttribute,
      kVEKUtIsDefaultAttribute, kVEKUtFileAttribute,    kVEKUtLineAttribute};
  return kNames[attribute];
}

StoredElement StoredElement::ForName(const std::string& name, const std::string& value) {
  StoredElement element;
  element.Set(kName, name);
  element.Set(kToolTip, name);  // the library's tooltip when a declaration gives none
  element.Set(kValue, value);
  element.Set(kIsDefault, IsDefaultText(false));
  element.Set(kFile, "");
  element.Set(kLine, "0");
  return element;
}

std::string StoredElement::Get(StoredAttribute attribute) const {
  return attributes_[attribute].value_or(std::string());
}

bool StoredElement::IsDefault() const { return ReadsAsDefault(Get(kIsDefault)); }

long ReadStoredValueFile(const std::string& path, std::vector<StoredElement>& elements,
                         std::string& error) {
  NOXIDOMElement_var root;
  NOXUnicodeString parserError;
  const long status = VEKMpeXMLParser::LoadXmlFile(NOXUnicodeString(path), root, parserError, 0,
                                                   VEKMpeXMLParser::DEFAULT_PROCESS_XINCLUDE);
  if (status < 0 || root.IsNull()) {
    error = Describe(status, parserError, path);
    if (status == VEKMpeXMLParser::STATUS_PARSE_ERROR) error = WithLineAndColumn(error, path);
    return status < 0 ? status : VEKMpeXMLParser::STATUS_PARSE_ERROR;
  }
  NOXIDOMNodeList_var list;
  root.GetElementsByTagName(kVEKUtVariableElement, list);
  unsigned int length = 0;
  if (list.IsNull() || list.GetLength(length) < 0) {
    error = "'" + path + "': out of memory";
    return VEKMpeXMLParser::STATUS_OUT_OF_MEMORY;
  }
  std::vector<StoredElement> read;
  for (unsigned int i = 0; i < length; ++i) {
    NOXIDOMNode_var node;
    StoredElement stored;
    const bool got = list.Item(i, node) >= 0;
    const NOXIDOMElement_var element(node);
    if (got && element.IsNull()) continue;  // not an element
    if (!got || !ReadElement(element, stored)) {
      error = "'" + path + "': out of memory";
      return VEKMpeXMLParser::STATUS_OUT_OF_MEMORY;
    }
    read.push_back(std::move(stored));
  }
  elements.swap(read);
  return VEKMpeXMLParser::STATUS_OK;
}

long WriteStoredValueFile(const std::string& path, const std::vector<StoredElement>& elements,
                          std::string& error) {
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  long status =
      VEKMpeXMLParser::CreateDOMDocumentAndChildElement(document, kVEKUtRootElement, root);
  bool built = status >= 0 && !document.IsNull() && !root.IsNull();
  for (size_t i = 0; built && i < elements.size(); ++i) {
    built = AppendElement(document, root, elements[i]);
  }
  if (!built) {
    error = "'" + path + "': the document could not be built";
    return status < 0 ? status : VEKMpeXMLParser::STATUS_OUT_OF_MEMORY;
  }
  NOXUnicodeString writerError;
  status = VEKMpeXMLParser::WriteDOMNodeToFile(document, NOXUnicodeString(path), writerError);
  if (status < 0) error = Describe(status, writerError, path);
  return status;
}

// The XML layer writes documents to files only, so the bytes come from a file of the writer's own
// in the temporary directory: whatever the layer escapes or encodes, standard output gets the
// same.
long FormatStoredValueFile(const std::vector<StoredElement>& elements, std::string& bytes,
                           std::string& error) {
  std::error_code failure;
  const std::filesystem::path directory = std::filesystem::temp_directory_path(failure);
  if (failure) {
    error = "no temporary directory: " + failure.message();
    return VEKMpeXMLParser::STATUS_IO_ERROR;
  }
  std::random_device random;
  const std::string path =
      (directory / ("quorlan-vars-" + std::to_string(random()) + std::to_string(random()) + ".xml"))
          .u8string();
  long status = WriteStoredValueFile(path, elements, error);
  if (status >= 0 && VEKMpeByteFile::ReadRegularFile(NOXUnicodeString(path), bytes) !=
                         VEKMpeByteFile::Result::kOk) {
    error = "'" + path + "': written but not read back";
    status = VEKMpeXMLParser::STATUS_IO_ERROR;
  }
  std::filesystem::remove(std::filesystem::u8path(path), failure);
  return status;
}
