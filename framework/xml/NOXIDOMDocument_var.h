// NOXIDOMDocument_var: the framework's handle on a whole XML document. It serves where a node
// handle is expected (for instance to write the document), and it makes the document's new
// elements. The document lives as long as any handle on it or on one of its nodes.
//
//   NOXIDOMDocument_var document;
//   NOXIDOMElement_var root;
//   VEKMpeXMLParser::CreateDOMDocumentAndChildElement(document, "Root", root);
//   NOXIDOMElement_var item;
//   document.CreateElement("Item", item);
//   root.AppendChild(item);
//
// Not thread-safe: a document and all handles on it are used from one thread.
#ifndef NOX_IDOM_DOCUMENT_VAR_H
#define NOX_IDOM_DOCUMENT_VAR_H

#include "NOXIDOMNode_var.h"

class NOXIDOMElement_var;
class NOXUnicodeString;

class NOXIDOMDocument_var : public NOXIDOMNode_var {
 public:
  NOXIDOMDocument_var() = default;

  // Points `element` at a new element named `name` that belongs to this document but stands
  // nowhere in its tree until it is appended; an element never appended is never written.
  // Returns 0, or E_FAIL with `element` empty when the handle is empty, the name is not
  // writable (see NOXIDOMElement_var.h) or memory runs out.
  long CreateElement(const NOXUnicodeString& name, NOXIDOMElement_var& element) const;
};

#endif  // NOX_IDOM_DOCUMENT_VAR_H
