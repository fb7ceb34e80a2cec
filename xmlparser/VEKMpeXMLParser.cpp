/*
 * Moves XML between files and NOXIDOM handles, with pugixml doing the parsing and printing and
 * VEKMpeByteFile doing the file access. A load reads the whole file into memory, parses it, checks
 * that there is one root element and only then attaches the caller's handle. A write goes the
 * other way: the node is serialised into a string first, and the file is replaced only once that
 * string is complete. The public load and write methods wrap the local Load and Write, turning
 * std::bad_alloc into a status. No state is kept between calls.
 */
#include "VEKMpeXMLParser.h"

#include <new>
#include <string>
#include <utility>

#include "NOXIDOMDocument_var.h"
#include "NOXIDOMElement_var.h"
#include "NOXIDOMInternal.h"
#include "NOXUnicodeString.h"
#include "VEKMpeByteFile.h"

const unsigned char VEKMpeXMLParser::DEFAULT_PROCESS_XINCLUDE = 0;

namespace {

using VEKMpeByteFile::Result;

// Success maps to 0 and each failure to a negative status, so callers can test the sign alone.
// kIoError leaves the switch and shares the final return with any value not listed.
long StatusOf(Result result) {
  switch (result) {
    case Result::kOk:
      return VEKMpeXMLParser::STATUS_OK;
    case Result::kInvalidPath:
      return VEKMpeXMLParser::STATUS_INVALID_ARGUMENT;
    case Result::kNotFound:
      return VEKMpeXMLParser::STATUS_NOT_FOUND;
    case Result::kNotRegularFile:
      return VEKMpeXMLParser::STATUS_NOT_REGULAR_FILE;
    case Result::kOutOfMemory:
      return VEKMpeXMLParser::STATUS_OUT_OF_MEMORY;
    case Result::kTooLarge:
      return VEKMpeXMLParser::STATUS_TOO_LARGE;
    case Result::kIoError:
      break;
  }
  return VEKMpeXMLParser::STATUS_IO_ERROR;
}

// The system's own reason when it gave one ("No space left on device"), else the kind's.
std::string Describe(Result result, int systemError = 0) {
  // A nonzero system code takes precedence over the result, so the texts below serve only failures
  // that came without one.
  if (systemError != 0) return VEKMpeByteFile::DescribeSystemError(systemError);
  switch (result) {
    case Result::kOk:
      return "no error";
    case Result::kInvalidPath:
      return "the path is empty or not valid";
    case Result::kNotFound:
      return "no such file or directory";
    case Result::kNotRegularFile:
      return "not a regular file";
    case Result::kOutOfMemory:
      return "out of memory";
    case Result::kTooLarge:
      return "larger than any stored-value file can be";
    case Result::kIoError:
      break;
  }
  return "the system refused access";
}

// Error texts are a courtesy: when even they cannot be allocated, the status says enough.
void SetError(NOXUnicodeString& error, const NOXUnicodeString& path, const std::string& what) {
  // Only the joining of the text is guarded here. The caller builds `what` before the call, so an
  // allocation failure there passes this handler and reaches the public method's own. For path
  // a.xml and "not a regular file" the text is 'a.xml': not a regular file.
  try {
    const std::string text = "'" + std::string(path.ConvertToChar()) + "': " + what;
    error = NOXUnicodeString(text);
  } catch (const std::bad_alloc&) {
  }
}

// Collects the serialised document. pugixml's writer interface cannot report a failure, so a
// failed append is remembered instead of thrown through pugixml.
class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    // Once one piece is lost the later ones are dropped too, so the bytes never have a gap in the
    // middle. They may still be cut short, so Failed() must be asked before GetBytes() is used.
    if (failed_) return;
    try {
      bytes_.append(static_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
      failed_ = true;
    }
  }
  bool Failed() const { return failed_; }
  const std::string& GetBytes() const { return bytes_; }

 private:
  std::string bytes_;
  bool failed_ = false;
};

// pugixml accepts several elements at the top level; a well-formed file has exactly one.
int CountTopElements(const pugi::xml_document& xml) {
  int count = 0;
  for (pugi::xml_node n = xml.first_child(); n; n = n.next_sibling()) {
    // Other top-level nodes, such as a declaration or a comment, do not count: a declaration
    // followed by one element gives 1, two sibling elements give 2.
    if (n.type() == pugi::node_element) ++count;
  }
  return count;
}

long Load(const NOXUnicodeString& path, NOXIDOMElement_var& root, NOXUnicodeString& error) {
  std::string bytes;
  int systemError = 0;
  const Result read = VEKMpeByteFile::ReadRegularFile(path, bytes, &systemError);
  if (read != Result::kOk) {
    SetError(error, path, Describe(read, systemError));
    return StatusOf(read);
  }
  // This handle is local and lets go of the document on return. After a success the document lives
  // on through `root`; on the failure paths nothing else refers to it.
  NOXIDOMDocument_var document;
  NOXIDOMDocumentObject* object = NOXIDOMAccess::AttachNewDocument(document);
  if (object == nullptr) return VEKMpeXMLParser::STATUS_OUT_OF_MEMORY;
  pugi::xml_document& xml = object->GetXml();
  // parse_default expands only the five predefined entities and character references; a
  // document type declaration is skipped whole, so declared entities stay unexpanded.
  const pugi::xml_parse_result parsed =
      object->Parse(std::move(bytes), pugi::parse_default, pugi::encoding_auto);
  // This must come before the general test below, which is also true for this status and would
  // report a memory shortage as a malformed file.
  if (parsed.status == pugi::status_out_of_memory) return VEKMpeXMLParser::STATUS_OUT_OF_MEMORY;
  if (!parsed) {
    SetError(error, path,
             std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
    return VEKMpeXMLParser::STATUS_PARSE_ERROR;
  }
  // pugixml itself fails a parse that finds no element at all, so what arrives here with a count
  // other than 1 has two or more.
  if (CountTopElements(xml) != 1) {
    SetError(error, path, "more than one root element");
    return VEKMpeXMLParser::STATUS_PARSE_ERROR;
  }
  // Attaching the root is the last step, so a file that fails any check above never reaches the
  // caller's handle.
  if (!NOXIDOMAccess::AttachNode(root, *object, xml.document_element())) {
    return VEKMpeXMLParser::STATUS_OUT_OF_MEMORY;
  }
  return VEKMpeXMLParser::STATUS_OK;
}

long Write(const NOXIDOMNode_var& node, const NOXUnicodeString& path, NOXUnicodeString& error,
           int& systemError) {
  if (node.IsNull() || path.IsEmpty()) {
    SetError(error, path, node.IsNull() ? "nothing to write" : Describe(Result::kInvalidPath));
    return VEKMpeXMLParser::STATUS_INVALID_ARGUMENT;
  }
  // Serialising to memory first means that running out of memory while printing is noticed before
  // the file at the path is touched.
  StringWriter writer;
  // Not format_skip_control_chars: tab, newline, carriage return and the other control
  // characters in attribute texts are written as character references and read back exactly.
  NOXIDOMAccess::PrintForOutput(node, writer, "\t", pugi::format_default);
  if (writer.Failed()) return VEKMpeXMLParser::STATUS_OUT_OF_MEMORY;
  const Result written = VEKMpeByteFile::ReplaceWithBytes(path, writer.GetBytes(), &systemError);
  if (written != Result::kOk) SetError(error, path, Describe(written, systemError));
  // kOk maps to STATUS_OK, so this one return serves success and failure alike.
  return StatusOf(written);
}

}  // namespace

long VEKMpeXMLParser::LoadXmlFile(const NOXUnicodeString& path, NOXIDOMElement_var& root,
                                  NOXUnicodeString& error, unsigned char /*validate*/,
                                  unsigned char /*processXInclude*/) {
  // Whatever the caller's handle held is released before the file is read, so a failed load does
  // not leave the earlier root in place.
  root.Reset();
  try {
    const long status = Load(path, root, error);
    if (status < 0) root.Reset();
    return status;
  } catch (const std::bad_alloc&) {
    root.Reset();
    return STATUS_OUT_OF_MEMORY;
  }
}

long VEKMpeXMLParser::CreateDOMDocumentAndChildElement(NOXIDOMDocument_var& document,
                                                       const NOXUnicodeString& rootName,
                                                       NOXIDOMElement_var& root) {
  document.Reset();
  root.Reset();
  // The handles are already empty and nothing has been created yet, so a refused name needs no
  // cleanup.
  if (!NOXIDOMAccess::IsWritableName(rootName)) return STATUS_INVALID_ARGUMENT;
  NOXIDOMDocumentObject* object = NOXIDOMAccess::AttachNewDocument(document);
  if (object == nullptr) return STATUS_OUT_OF_MEMORY;
  pugi::xml_node element = object->GetXml().append_child(pugi::node_element);
  // The tests run left to right: the element must exist before it is named, and `root` is attached
  // only to a named element. If any step fails, both handles are emptied so that no half-built
  // document gets out.
  if (!element || !element.set_name(rootName.ConvertToChar()) ||
      !NOXIDOMAccess::AttachNode(root, *object, element)) {
    root.Reset();
    document.Reset();
    return STATUS_OUT_OF_MEMORY;
  }
  return STATUS_OK;
}

long VEKMpeXMLParser::WriteDOMNodeToFile(const NOXIDOMNode_var& node, const NOXUnicodeString& path,
                                         NOXUnicodeString& error, int* systemError) {
  int code = 0;
  // Preset to the one status the handler below needs, since an exception skips the assignment from
  // Write.
  long status = STATUS_OUT_OF_MEMORY;
  try {
    status = Write(node, path, error, code);
  } catch (const std::bad_alloc&) {
    // Write may have stored a system code before an allocation threw, for example while the error
    // text was being built. Clearing it keeps an unrelated code from accompanying
    // STATUS_OUT_OF_MEMORY.
    code = 0;
  }
  if (systemError != nullptr) *systemError = code;
  return status;
}
