#include "NOXIDOMInternal.h"

#include <new>
#include <utility>

#include "NOXIDOMNodeList_var.h"
#include "NOXIDOMNode_var.h"
#include "NOXUnicodeString.h"

pugi::xml_parse_result NOXIDOMDocumentObject::Parse(std::string bytes, unsigned int options,
                                                    pugi::xml_encoding encoding) {
  source_ = std::move(bytes);
  // pugixml's in-place parse takes the buffer's last byte aside and puts it back at the end, so
  // with a zero byte inside (a tail a crash left unwritten) "</a" + zeros + ">" reads as a
  // whole end tag. Parsed from a copy, such bytes are the error that they are.
  if (source_.find('\0') != std::string::npos) {
    return xml_.load_buffer(source_.data(), source_.size(), options, encoding);
  }
  return xml_.load_buffer_inplace(source_.data(), source_.size(), options, encoding);
}

pugi::xml_node NOXIDOMDocumentObject::GetHoldingPlace() {
  if (!holding_) holding_ = xml_.append_child(pugi::node_element);
  return holding_;
}

NOXIDOMNodeObject::NOXIDOMNodeObject(NOXIDOMDocumentObject& document, pugi::xml_node node)
    : document_(document), node_(node) {
  document_.AddRef();
}

NOXIDOMNodeObject::~NOXIDOMNodeObject() { document_.Release(); }

NOXIDOMNodeListObject::NOXIDOMNodeListObject(NOXIDOMDocumentObject& document,
                                             std::vector<pugi::xml_node> nodes)
    : document_(document), nodes_(std::move(nodes)) {
  document_.AddRef();
}

NOXIDOMNodeListObject::~NOXIDOMNodeListObject() { document_.Release(); }

// Handles receive objects only through Attach, or by copying a handle that has one, so the
// objects are always of the types cast to here. (Assigning a foreign handle through a
// NOXBaseUnknown_var reference would defeat this; nothing in the layer does.)
NOXIDOMObject* NOXIDOMAccess::ObjectOf(const NOXIDOMNode_var& handle) {
  return static_cast<NOXIDOMObject*>(handle.GetRaw());
}

NOXIDOMNodeListObject* NOXIDOMAccess::ObjectOf(const NOXIDOMNodeList_var& handle) {
  return static_cast<NOXIDOMNodeListObject*>(handle.GetRaw());
}

void NOXIDOMAccess::Attach(NOXIDOMNode_var& handle, NOXIDOMObject* object) { handle.Adopt(object); }

void NOXIDOMAccess::Attach(NOXIDOMNodeList_var& handle, NOXIDOMNodeListObject* object) {
  handle.Adopt(object);
}

NOXIDOMDocumentObject* NOXIDOMAccess::AttachNewDocument(NOXIDOMNode_var& handle) {
  auto* document = new (std::nothrow) NOXIDOMDocumentObject;
  Attach(handle, document);
  return document;
}

bool NOXIDOMAccess::AttachNode(NOXIDOMNode_var& handle, NOXIDOMDocumentObject& document,
                               pugi::xml_node node) {
  NOXIDOMObject* held = ObjectOf(handle);
  if (held != nullptr && node && node != document.GetNode() && !held->IsShared() &&
      &held->GetDocument() == &document && held != &document) {
    static_cast<NOXIDOMNodeObject*>(held)->MoveTo(node);  // not the document: a node object
    return true;
  }
  NOXIDOMObject* object = nullptr;
  if (node == document.GetNode()) {
    document.AddRef();
    object = &document;
  } else if (node) {
    object = new (std::nothrow) NOXIDOMNodeObject(document, node);
  }
  Attach(handle, object);
  return object != nullptr;
}

// Printing the top-level nodes one by one writes what saving a copy of them as a document
// would, without the copy, which cost as much as the writing: pugixml ends each top-level node
// with the newline that it puts between them. The declaration is the one its save writes for
// UTF-8. A document of this layer holds no top-level text, the one node that would print
// otherwise: the parser drops it and AppendChild takes elements only.
bool NOXIDOMAccess::PrintForOutput(const NOXIDOMNode_var& handle, pugi::xml_writer& writer,
                                   const char* indent, unsigned int flags) {
  NOXIDOMObject* object = ObjectOf(handle);
  if (object == nullptr) return false;
  if ((flags & pugi::format_no_declaration) == 0) {
    static const char kDeclaration[] = "<?xml version=\"1.0\"?>\n";
    const bool raw = (flags & pugi::format_raw) != 0;
    writer.write(kDeclaration, sizeof kDeclaration - (raw ? 2 : 1));
  }
  const pugi::xml_node node = object->GetNode();
  if (node.type() != pugi::node_document) {
    node.print(writer, indent, flags, pugi::encoding_utf8);
    return true;
  }
  NOXIDOMDocumentObject& document = object->GetDocument();
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (document.IsHoldingPlace(child) || child.type() == pugi::node_declaration) continue;
    child.print(writer, indent, flags, pugi::encoding_utf8);
  }
  return true;
}

namespace {

bool IsNameStartByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameByte(unsigned char c) {
  return IsNameStartByte(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

bool NOXIDOMAccess::IsWritableName(const NOXUnicodeString& name) {
  const char* text = name.ConvertToChar();
  const int length = name.GetLengthInByte();
  if (length == 0 || !IsNameStartByte(static_cast<unsigned char>(text[0]))) return false;
  for (int i = 1; i < length; ++i) {
    if (!IsNameByte(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}
