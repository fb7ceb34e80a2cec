// NOXIDOMElement_var: the framework's handle on an element of an XML document: its attributes,
// its children and the search for elements below it by name.
//
//   NOXIDOMElement_var element;
//   document.CreateElement("Item", element);
//   element.SetAttribute("Name", "a");
//   root.AppendChild(element);
//   NOXUnicodeString name;
//   element.GetAttribute("Name", name);   // "a"
//
// Names of elements and attributes must be writable as they stand: no markup characters, no
// white space, no zero byte, not starting with a digit, '-' or '.'. Attribute values may hold
// any text without a zero byte; the writer escapes them.
// Not thread-safe: a document and all handles on it are used from one thread.
#ifndef NOX_IDOM_ELEMENT_VAR_H
#define NOX_IDOM_ELEMENT_VAR_H

#include <string_view>

#include "NOXIDOMNode_var.h"

class NOXIDOMNodeList_var;
class NOXUnicodeString;

class NOXIDOMElement_var : public NOXIDOMNode_var {
 public:
  NOXIDOMElement_var() = default;
  // A handle on the same node as `node`; empty when `node` is empty or not an element.
  explicit NOXIDOMElement_var(const NOXIDOMNode_var& node);

  // Points `list` at every element named `name` below this one (its descendants, not itself),
  // in document order, and returns 0; the list may be empty. Returns E_FAIL with `list` empty
  // when the handle is empty or memory runs out. Depth of nesting costs no stack.
  long GetElementsByTagName(const NOXUnicodeString& name, NOXIDOMNodeList_var& list) const;

  // Stores the attribute's text in `value` and returns 0. When the element carries no such
  // attribute, returns 1 and leaves `value` as it was. Where a loaded file repeats an attribute
  // on one element, the first occurrence counts. Returns E_FAIL, `value` untouched, when the
  // handle is empty or memory runs out.
  long GetAttribute(const NOXUnicodeString& name, NOXUnicodeString& value) const;

  // GetAttribute for `count` names at once (at most kMaxViewedAttributes), in one pass over the
  // element's attributes and without copying a text: points the entry of `texts` at the position
  // of each name at the text of that name's first attribute, and leaves the entries of absent
  // names as they were. A text stays valid while a handle keeps the document alive and nothing
  // sets that attribute. Returns the number of names found, or E_FAIL, `texts` untouched, when
  // the handle is empty or `count` is out of range.
  static constexpr int kMaxViewedAttributes = 32;
  long ViewAttributes(const std::string_view* names, std::string_view* texts, int count) const;

  // Gives the element the attribute with the text `value`, replacing the text when it is already
  // there; a new attribute goes after the existing ones. Returns 0, or E_FAIL with the element
  // unchanged when the handle is empty, the name is not writable, `value` holds a zero byte, or
  // memory runs out.
  long SetAttribute(const NOXUnicodeString& name, const NOXUnicodeString& value);

  // Moves `child` (a new element, or one from elsewhere in the same document) to be the last
  // child of this element, and returns 0. Returns E_FAIL, the tree unchanged, when either handle
  // is empty, `child` is not an element, belongs to another document, or is this element or one
  // of its ancestors.
  long AppendChild(const NOXIDOMNode_var& child);
};

#endif  // NOX_IDOM_ELEMENT_VAR_H
