/*
 * Creates elements under the document's holding place, outside the visible tree, and points the
 * caller's handle at them.
 */
#include "NOXIDOMDocument_var.h"

#include "NOXCom.h"
#include "NOXIDOMElement_var.h"
#include "NOXIDOMInternal.h"
#include "NOXUnicodeString.h"

long NOXIDOMDocument_var::CreateElement(const NOXUnicodeString& name,
                                        NOXIDOMElement_var& element) const {
  element.Reset();
  NOXIDOMObject* object = NOXIDOMAccess::ObjectOf(*this);
  if (object == nullptr) {
    ThrowErrorNullVar();
    return E_FAIL;
  }
  if (!NOXIDOMAccess::IsWritableName(name)) return E_FAIL;
  NOXIDOMDocumentObject& document = object->GetDocument();
  pugi::xml_node holding = document.GetHoldingPlace();
  // Without a holding place `created` is empty too, so one test covers both failures.
  pugi::xml_node created = holding ? holding.append_child(pugi::node_element) : holding;
  if (!created) return E_FAIL;
  if (!created.set_name(name.ConvertToChar()) ||
      !NOXIDOMAccess::AttachNode(element, document, created)) {
    // Undoes the append, so that a failed call leaves no stray node in the holding place.
    holding.remove_child(created);
    return E_FAIL;
  }
  return 0;
}
