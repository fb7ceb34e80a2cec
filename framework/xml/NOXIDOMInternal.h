// Internal to the XML layer: the reference-counted objects behind the DOM handles, and
// NOXIDOMAccess, the one class through which the handles and the parser utility reach them.
// Users of the handles include the handle headers only; this header brings in pugixml.
#ifndef NOX_IDOM_INTERNAL_H
#define NOX_IDOM_INTERNAL_H

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "NOXBaseUnknown_var.h"

class NOXIDOMDocumentObject;
class NOXIDOMElement_var;
class NOXIDOMNode_var;
class NOXIDOMNodeList_var;
class NOXUnicodeString;

// What a node, element or document handle holds: one node of one document's tree.
class NOXIDOMObject : public NOXBaseUnknown {
 public:
  virtual pugi::xml_node GetNode() const = 0;
  virtual NOXIDOMDocumentObject& GetDocument() = 0;

 protected:
  ~NOXIDOMObject() override = default;
};

// Owns the tree. pugixml cannot make a node outside a tree, so elements that are created but
// not yet appended wait under a holding element at the top level of the same document;
// AppendChild moves them out, and the writer leaves the holding element out of every file.
class NOXIDOMDocumentObject final : public NOXIDOMObject {
 public:
  pugi::xml_node GetNode() const override { return xml_; }
  NOXIDOMDocumentObject& GetDocument() override { return *this; }

  pugi::xml_document& GetXml() { return xml_; }
  // Parses `bytes` into the document in place: the tree's texts point into them, so the
  // document keeps them, and the file's bytes are not copied once more (bytes holding a zero,
  // UTF-16 among them, are parsed from a copy).
  pugi::xml_parse_result Parse(std::string bytes, unsigned int options,
                               pugi::xml_encoding encoding);
  // The holding element, made on first use; empty when memory runs out.
  pugi::xml_node GetHoldingPlace();
  bool IsHoldingPlace(pugi::xml_node node) const { return holding_ && node == holding_; }

 private:
  ~NOXIDOMDocumentObject() override = default;

  std::string source_;  // before xml_, so that it outlives the tree that points into it
  pugi::xml_document xml_;
  pugi::xml_node holding_;
};

// A node below the document node. It keeps its document alive; nodes are moved but never
// removed, so the pugixml node stays valid for as long as this object lives.
class NOXIDOMNodeObject final : public NOXIDOMObject {
 public:
  NOXIDOMNodeObject(NOXIDOMDocumentObject& document, pugi::xml_node node);
  pugi::xml_node GetNode() const override { return node_; }
  NOXIDOMDocumentObject& GetDocument() override { return document_; }
  // Stands for another node of the same document from now on.
  void MoveTo(pugi::xml_node node) { node_ = node; }

 private:
  ~NOXIDOMNodeObject() override;

  NOXIDOMDocumentObject& document_;
  pugi::xml_node node_;
};

// The nodes found by one search, fixed when the search ran.
class NOXIDOMNodeListObject final : public NOXBaseUnknown {
 public:
  NOXIDOMNodeListObject(NOXIDOMDocumentObject& document, std::vector<pugi::xml_node> nodes);
  NOXIDOMDocumentObject& GetDocument() { return document_; }
  const std::vector<pugi::xml_node>& GetNodes() const { return nodes_; }

 private:
  ~NOXIDOMNodeListObject() override;

  NOXIDOMDocumentObject& document_;
  std::vector<pugi::xml_node> nodes_;
};

class NOXIDOMAccess {
 public:
  // The object behind a handle; null when the handle is empty.
  static NOXIDOMObject* ObjectOf(const NOXIDOMNode_var& handle);
  static NOXIDOMNodeListObject* ObjectOf(const NOXIDOMNodeList_var& handle);
  // The handle takes over the reference that `object` (which may be null) carries.
  static void Attach(NOXIDOMNode_var& handle, NOXIDOMObject* object);
  static void Attach(NOXIDOMNodeList_var& handle, NOXIDOMNodeListObject* object);

  // Points `handle` at a new empty document and returns its object; null, the handle empty,
  // when memory runs out.
  static NOXIDOMDocumentObject* AttachNewDocument(NOXIDOMNode_var& handle);

  // Points `handle` at `node` of `document`. Returns false, the handle empty, when memory runs
  // out or `node` is empty. A node object of `document` that only `handle` holds is moved to
  // `node` rather than replaced: no other holder can tell, and a walk over a list that fills one
  // handle again and again allocates nothing.
  static bool AttachNode(NOXIDOMNode_var& handle, NOXIDOMDocumentObject& document,
                         pugi::xml_node node);

  // Writes what `handle` stands for to `writer`, in UTF-8, exactly as pugixml saves a new
  // document holding it with `indent` and `flags`: the declaration (unless `flags` leave it
  // out), then for a document its content without the holding element and without a declaration
  // of its own, for any other node that node and its subtree. Nothing is copied. Returns false,
  // having written nothing, when the handle is empty.
  static bool PrintForOutput(const NOXIDOMNode_var& handle, pugi::xml_writer& writer,
                             const char* indent, unsigned int flags);

  // Whether `name` may be written as an element or attribute name as it stands: pugixml writes
  // names unescaped, so a name with markup characters, white space or a zero byte would produce
  // a broken file. Bytes from 0x80 up (UTF-8 sequences) are accepted unchecked.
  static bool IsWritableName(const NOXUnicodeString& name);
};

#endif  // NOX_IDOM_INTERNAL_H
