/*
 * Looks up a node's name in the pugixml tree behind the handle, turning an empty handle or
 * std::bad_alloc into E_FAIL.
 */
#include "NOXIDOMNode_var.h"

#include <cstring>
#include <new>

#include "NOXCom.h"
#include "NOXIDOMInternal.h"
#include "NOXUnicodeString.h"

long NOXIDOMNode_var::GetNodeName(NOXUnicodeString& name) const {
  const NOXIDOMObject* object = NOXIDOMAccess::ObjectOf(*this);
  if (object == nullptr) {
    ThrowErrorNullVar();
    return E_FAIL;
  }
  const pugi::xml_node node = object->GetNode();
  // pugixml's name() is an empty string for the document node, so that case is answered here.
  const char* text = node.type() == pugi::node_document ? "#document" : node.name();
  try {
    name = NOXUnicodeString(text, static_cast<int>(std::strlen(text)));
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  return 0;
}
