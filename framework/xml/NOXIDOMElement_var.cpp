#include "NOXIDOMElement_var.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "NOXCom.h"
#include "NOXIDOMInternal.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXUnicodeString.h"
#include "port/port.h"

namespace {

// The element behind `handle`, or an empty node when the handle is empty. A handle converted
// from a node holds an element, but a plain node handle assigned into an element handle's base
// might not, so the type is checked at every use.
pugi::xml_node ElementOf(const NOXIDOMNode_var& handle) {
  const NOXIDOMObject* object = NOXIDOMAccess::ObjectOf(handle);
  if (object == nullptr) return pugi::xml_node();
  const pugi::xml_node node = object->GetNode();
  return node.type() == pugi::node_element ? node : pugi::xml_node();
}

// Whether the zero-terminated `name` is `wanted`. It stops at the first byte that differs, so
// that passing an attribute of another name costs a byte or two rather than a strlen; a `wanted`
// that holds a zero byte is no name at all.
bool IsNamed(const char* name, std::string_view wanted) {
  for (const char c : wanted) {
    if (c == '\0' || *name != c) return false;
    ++name;
  }
  return *name == '\0';
}

// The next node after `node` in document order that lies below `top`, or an empty node. A loop
// over parent and sibling links, not recursion: nesting depth costs no stack.
pugi::xml_node NextBelow(pugi::xml_node node, pugi::xml_node top) {
  const pugi::xml_node child = node.first_child();
  if (child) return child;
  while (node != top) {
    const pugi::xml_node sibling = node.next_sibling();
    if (sibling) return sibling;
    node = node.parent();
  }
  return pugi::xml_node();
}

}  // namespace

NOXIDOMElement_var::NOXIDOMElement_var(const NOXIDOMNode_var& node) {
  if (!ElementOf(node)) return;
  NOXBaseUnknown* object = node.GetRaw();
  object->AddRef();
  Adopt(object);
}

long NOXIDOMElement_var::GetElementsByTagName(const NOXUnicodeString& name,
                                              NOXIDOMNodeList_var& list) const {
  list.Reset();
  const pugi::xml_node top = ElementOf(*this);
  if (!top) {
    ThrowErrorNullVar();
    return E_FAIL;
  }
  const std::string_view wanted = name.View();
  try {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node n = NextBelow(top, top); n; n = NextBelow(n, top)) {
      if (n.type() == pugi::node_element && wanted == n.name()) found.push_back(n);
    }
    if (found.size() > UINT_MAX) return E_FAIL;
    auto* object =
        new NOXIDOMNodeListObject(NOXIDOMAccess::ObjectOf(*this)->GetDocument(), std::move(found));
    NOXIDOMAccess::Attach(list, object);
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  return 0;
}

long NOXIDOMElement_var::GetAttribute(const NOXUnicodeString& name, NOXUnicodeString& value) const {
  const std::string_view wanted = name.View();
  std::string_view text;
  const long found = ViewAttributes(&wanted, &text, 1);
  if (found <= 0) return found < 0 ? found : 1;
  try {
    value = NOXUnicodeString(text);
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  return 0;
}

long NOXIDOMElement_var::ViewAttributes(const std::string_view* names, std::string_view* texts,
                                        int count) const {
  const pugi::xml_node element = ElementOf(*this);
  if (!element) {
    ThrowErrorNullVar();
    return E_FAIL;
  }
  if (count < 0 || count > kMaxViewedAttributes) return E_FAIL;
  // One bit for each name not found yet: the pass ends once every name is found, and a name
  // found once keeps its first attribute's text. The start-up read asks for three names of each
  // element, the first attributes but one.
  std::uint32_t missing =
      count == kMaxViewedAttributes ? ~std::uint32_t{0} : (std::uint32_t{1} << count) - 1;
  long found = 0;
  for (pugi::xml_attribute a = element.first_attribute(); a && missing != 0;
       a = a.next_attribute()) {
    const char* name = a.name();
    for (std::uint32_t left = missing; left != 0; left &= left - 1) {
      const int i = QuorlanPort::CountTrailingZeros(left);
      if (!IsNamed(name, names[i])) continue;
      const char* text = a.value();
      texts[i] = std::string_view(text, std::strlen(text));
      missing &= ~(std::uint32_t{1} << i);
      ++found;
    }
  }
  return found;
}

long NOXIDOMElement_var::SetAttribute(const NOXUnicodeString& name, const NOXUnicodeString& value) {
  pugi::xml_node element = ElementOf(*this);
  if (!element) {
    ThrowErrorNullVar();
    return E_FAIL;
  }
  // pugixml stores zero-terminated texts: a zero byte would cut the value short.
  const std::string_view text = value.View();
  if (!NOXIDOMAccess::IsWritableName(name) || text.find('\0') != std::string_view::npos) {
    return E_FAIL;
  }
  // A writable name holds no zero byte, so pugixml's own search, one call for all attributes,
  // finds the same first attribute that GetAttribute would.
  pugi::xml_attribute attribute = element.attribute(name.ConvertToChar());
  if (attribute) return attribute.set_value(text.data(), text.size()) ? 0 : E_FAIL;
  attribute = element.append_attribute(name.ConvertToChar());
  if (!attribute) return E_FAIL;
  if (attribute.set_value(text.data(), text.size())) return 0;
  element.remove_attribute(attribute);
  return E_FAIL;
}

long NOXIDOMElement_var::AppendChild(const NOXIDOMNode_var& child) {
  pugi::xml_node element = ElementOf(*this);
  const pugi::xml_node moved = ElementOf(child);
  if (!element || child.IsNull()) {
    ThrowErrorNullVar();
    return E_FAIL;
  }
  // pugixml refuses a move into another document or into the moved node's own subtree.
  if (!moved || !element.append_move(moved)) return E_FAIL;
  return 0;
}
