// NOXIDOMNodeList_var: the framework's handle on a list of nodes, as a search such as
// NOXIDOMElement_var::GetElementsByTagName returns it. The list is fixed when the search runs:
// later changes to the tree do not alter it. It keeps its document alive.
//
//   unsigned int length = 0;
//   list.GetLength(length);
//   for (unsigned int i = 0; i < length; ++i) {
//     NOXIDOMNode_var node;
//     list.Item(i, node);
//   }
//
// Not thread-safe: a document and all handles on it are used from one thread.
#ifndef NOX_IDOM_NODE_LIST_VAR_H
#define NOX_IDOM_NODE_LIST_VAR_H

#include "NOXBaseUnknown_var.h"

class NOXIDOMNode_var;

class NOXIDOMNodeList_var : public NOXBaseUnknown_var {
 public:
  NOXIDOMNodeList_var() = default;

  // Stores the number of nodes in `length` and returns 0. Returns E_FAIL, `length` untouched,
  // when the handle is empty.
  long GetLength(unsigned int& length) const;

  // Points `node` at the node at `index`, counted from 0, and returns 0. Returns E_FAIL with
  // `node` empty when the handle is empty, when `index` is not below the length, or when memory
  // runs out.
  long Item(unsigned int index, NOXIDOMNode_var& node) const;

 private:
  friend class NOXIDOMAccess;
};

#endif  // NOX_IDOM_NODE_LIST_VAR_H
