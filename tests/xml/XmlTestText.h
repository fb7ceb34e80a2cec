// Conversions between test texts and the framework's string, and a read of the values of one
// attribute over a node list.
#ifndef QUORLAN_TESTS_XML_XML_TEST_TEXT_H
#define QUORLAN_TESTS_XML_XML_TEST_TEXT_H

#include <string>
#include <vector>

#include "NOXIDOMElement_var.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXIDOMNode_var.h"
#include "NOXUnicodeString.h"

inline NOXUnicodeString Text(const std::string& bytes) {
  return NOXUnicodeString(bytes.data(), static_cast<int>(bytes.size()));
}

inline std::string Bytes(const NOXUnicodeString& text) {
  return std::string(text.ConvertToChar(), static_cast<size_t>(text.GetLengthInByte()));
}

inline std::string AttributeOf(const NOXIDOMElement_var& element, const char* name) {
  NOXUnicodeString value;
  element.GetAttribute(name, value);
  return Bytes(value);
}

// The value of `attribute` on each node of `list`, in list order; "<not an element>" where a
// node is none.
inline std::vector<std::string> AttributeOverList(const NOXIDOMNodeList_var& list,
                                                  const char* attribute) {
  std::vector<std::string> values;
  unsigned int length = 0;
  list.GetLength(length);
  for (unsigned int i = 0; i < length; ++i) {
    NOXIDOMNode_var node;
    list.Item(i, node);
    NOXIDOMElement_var element(node);
    values.push_back(element.IsNull() ? "<not an element>" : AttributeOf(element, attribute));
  }
  return values;
}

inline std::vector<std::string> Search(const NOXIDOMElement_var& top, const char* name,
                                       const char* attribute) {
  NOXIDOMNodeList_var list;
  if (top.GetElementsByTagName(name, list) < 0 || list.IsNull()) return {"<no list>"};
  return AttributeOverList(list, attribute);
}

#endif  // QUORLAN_TESTS_XML_XML_TEST_TEXT_H
