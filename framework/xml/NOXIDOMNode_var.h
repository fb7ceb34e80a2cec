// NOXIDOMNode_var: the framework's handle on one node of an XML document tree. Element and
// document handles derive from it and serve wherever a node handle is expected. Copying a handle
// shares the node; every handle keeps the node's whole document alive.
//
//   NOXIDOMNode_var node;
//   list.Item(0, node);                 // fills an empty handle
//   NOXIDOMElement_var element(node);   // empty when the node is not an element
//   if (!element.IsNull()) { ... }
//
// Every operation returns a status: 0 or more on success, negative on failure. A handle that an
// operation fills is emptied first, so after a failure it is empty.
// Not thread-safe: a document and all handles on it are used from one thread.
#ifndef NOX_IDOM_NODE_VAR_H
#define NOX_IDOM_NODE_VAR_H

#include "NOXBaseUnknown_var.h"

class NOXUnicodeString;

class NOXIDOMNode_var : public NOXBaseUnknown_var {
 public:
  NOXIDOMNode_var() = default;

  // Stores the node's name in `name` and returns 0: the tag of an element, "#document" for a
  // document. Returns E_FAIL, `name` untouched, when the handle is empty.
  long GetNodeName(NOXUnicodeString& name) const;

 private:
  friend class NOXIDOMAccess;
};

#endif  // NOX_IDOM_NODE_VAR_H
