#include "NOXIDOMNodeList_var.h"

#include "NOXCom.h"
#include "NOXIDOMInternal.h"
#include "NOXIDOMNode_var.h"

long NOXIDOMNodeList_var::GetLength(unsigned int& length) const {
  const NOXIDOMNodeListObject* object = NOXIDOMAccess::ObjectOf(*this);
  if (object == nullptr) {
    ThrowErrorNullVar();
    return E_FAIL;
  }
  // Searches refuse lists longer than the count can say.
  length = static_cast<unsigned int>(object->GetNodes().size());
  return 0;
}

long NOXIDOMNodeList_var::Item(unsigned int index, NOXIDOMNode_var& node) const {
  NOXIDOMNodeListObject* object = NOXIDOMAccess::ObjectOf(*this);
  if (object == nullptr) {
    node.Reset();
    ThrowErrorNullVar();
    return E_FAIL;
  }
  if (index >= object->GetNodes().size()) {
    node.Reset();
    return E_FAIL;
  }
  // Not emptied first: AttachNode may reuse what the handle holds.
  return NOXIDOMAccess::AttachNode(node, object->GetDocument(), object->GetNodes()[index]) ? 0
                                                                                           : E_FAIL;
}
