/*
 * Checks how the DOM handles search, edit and keep alive an XML tree, and what they report when a
 * call is refused. The fixture builds one document with a root element before each test; tests
 * make detached elements with Create and hang them into the tree with AppendChild. Elements carry
 * an id attribute, so a search result can be compared as a list of ids, which covers both content
 * and order. Calls return 0 on success and a negative status on refusal, so EXPECT_GT(0, call)
 * reads as "the call fails". GetAttribute adds 1 for an absent attribute, and ViewAttributes
 * returns a count instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "NOXIDOMDocument_var.h"
#include "NOXIDOMElement_var.h"
#include "NOXIDOMNodeList_var.h"
#include "NOXIDOMNode_var.h"
#include "NOXUnicodeString.h"
#include "VEKMpeXMLParser.h"
#include "xml/XmlTestText.h"

namespace {

using Ids = std::vector<std::string>;

class DomTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests may use both handles without
  // checking them again.
  void SetUp() override {
    ASSERT_EQ(0, VEKMpeXMLParser::CreateDOMDocumentAndChildElement(document_, "a", root_));
    ASSERT_FALSE(document_.IsNull());
    ASSERT_FALSE(root_.IsNull());
    // The root shares the name "a" with many test elements; its id makes it visible if a search
    // wrongly counted its own starting point.
    root_.SetAttribute("id", "root");
  }

  // Makes an element that belongs to document_ but stays outside the tree until it is appended. It
  // uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
  NOXIDOMElement_var Create(const char* name, const char* id) {
    NOXIDOMElement_var element;
    EXPECT_EQ(0, document_.CreateElement(name, element));
    EXPECT_EQ(0, element.SetAttribute("id", id));
    return element;
  }

  NOXIDOMDocument_var document_;
  NOXIDOMElement_var root_;
};

TEST_F(DomTest, SearchFindsDescendantsInDocumentOrder) {
  // Created out of order and nested below an element of another name:
  // root(a) > [a#1 > [b#b1 > a#2, a#3], c#c1, a#4]
  NOXIDOMElement_var a4 = Create("a", "4");
  NOXIDOMElement_var a3 = Create("a", "3");
  NOXIDOMElement_var a2 = Create("a", "2");
  NOXIDOMElement_var b1 = Create("b", "b1");
  NOXIDOMElement_var a1 = Create("a", "1");
  NOXIDOMElement_var c1 = Create("c", "c1");
  // The order of these calls, not the order of creation, fixes the document order: 1, b1, 2, 3,
  // c1, 4.
  ASSERT_EQ(0, root_.AppendChild(a1));
  ASSERT_EQ(0, root_.AppendChild(c1));
  ASSERT_EQ(0, root_.AppendChild(a4));
  ASSERT_EQ(0, a1.AppendChild(b1));
  ASSERT_EQ(0, a1.AppendChild(a3));
  ASSERT_EQ(0, b1.AppendChild(a2));

  // An element comes before its descendants, and those before its next sibling, so 2, nested in
  // b1, precedes 3. The root is also named "a" but is not a result.
  EXPECT_EQ(Ids({"1", "2", "3", "4"}), Search(root_, "a", "id"));
  EXPECT_EQ(Ids({"2", "3"}), Search(a1, "a", "id"));
  EXPECT_EQ(Ids({"b1"}), Search(root_, "b", "id"));
  // Names are matched by case, and a search without a match gives an empty list rather than an
  // error.
  EXPECT_EQ(Ids(), Search(root_, "A", "id"));
  EXPECT_EQ(Ids(), Search(a2, "a", "id"));

  // An element already in the tree moves rather than being copied.
  ASSERT_EQ(0, a4.AppendChild(a1));
  // Element 1 took its subtree along below 4. With a copy, 1, 2 and 3 would also still stand in
  // front of 4.
  EXPECT_EQ(Ids({"4", "1", "2", "3"}), Search(root_, "a", "id"));

  // The list is fixed when the search runs.
  NOXIDOMNodeList_var list;
  ASSERT_EQ(0, root_.GetElementsByTagName("c", list));
  ASSERT_EQ(0, root_.AppendChild(Create("c", "c2")));
  // The second c joined the tree after the search ran, so the list still holds one node.
  EXPECT_EQ(Ids({"c1"}), AttributeOverList(list, "id"));
}

TEST_F(DomTest, AttributesAreSetReplacedAndRead) {
  NOXUnicodeString value("kept");
  // An absent attribute gives 1 and leaves the output as it was, so a caller can preload a
  // fallback.
  EXPECT_EQ(1, root_.GetAttribute("Value", value));
  EXPECT_EQ("kept", Bytes(value));

  EXPECT_EQ(0, root_.SetAttribute("Value", "first"));
  // An empty text is a present attribute: reading it gives 0 and "", not the 1 of an absent one.
  EXPECT_EQ(0, root_.SetAttribute("Value", ""));
  EXPECT_EQ(0, root_.GetAttribute("Value", value));
  EXPECT_EQ("", Bytes(value));
  EXPECT_EQ(0, root_.SetAttribute("Value", "second"));
  EXPECT_EQ(0, root_.GetAttribute("Value", value));
  EXPECT_EQ("second", Bytes(value));
  EXPECT_EQ("root", AttributeOf(root_, "id"));
}

TEST_F(DomTest, SeveralAttributesAreViewedInOnePass) {
  ASSERT_EQ(0, root_.SetAttribute("Name", "n"));
  ASSERT_EQ(0, root_.SetAttribute("Value", ""));
  ASSERT_EQ(0, root_.SetAttribute("IsDefault", "false"));
  // Asked out of order, one name twice, one absent, one with a zero byte (no name at all).
  const std::string_view names[] = {
      "Value", "Name", "Absent", "Name", std::string_view("id\0", 3), "IsDefault"};
  // The texts are filled beforehand to show which places the call leaves alone.
  std::string_view texts[6] = {"a", "b", "kept", "d", "kept", "f"};
  // The count is of places answered, not of distinct attributes: Value, Name twice and IsDefault
  // make 4.
  EXPECT_EQ(4, root_.ViewAttributes(names, texts, 6));
  const std::string_view expected[6] = {"", "n", "kept", "n", "kept", "false"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], texts[i]) << names[i];
  // The texts are the document's own: they follow a change that GetAttribute would see.
  ASSERT_EQ(0, root_.SetAttribute("Name", "changed"));
  // The views are asked for again after the change rather than reused.
  EXPECT_EQ(4, root_.ViewAttributes(names, texts, 6));
  EXPECT_EQ("changed", texts[1]);

  EXPECT_EQ(0, root_.ViewAttributes(names, texts, 0));
  // Both counts must be refused before a name is read, because the array holds only six and the
  // larger count goes past its end.
  for (const int count : {-1, NOXIDOMElement_var::kMaxViewedAttributes + 1}) {
    EXPECT_GT(0, root_.ViewAttributes(names, texts, count)) << count;
  }
  std::string_view untouched = "kept";
  EXPECT_GT(0, NOXIDOMElement_var().ViewAttributes(names, &untouched, 1));
  EXPECT_EQ("kept", untouched);
  // As many names as may be asked at once, the wanted one last.
  std::vector<std::string_view> many(NOXIDOMElement_var::kMaxViewedAttributes, "none");
  // The one name that exists stands last, so the result of 1 shows that the search goes on to the
  // final place.
  many.back() = "id";
  std::vector<std::string_view> manyTexts(many.size());
  EXPECT_EQ(1, root_.ViewAttributes(many.data(), manyTexts.data(),
                                    NOXIDOMElement_var::kMaxViewedAttributes));
  EXPECT_EQ("root", manyTexts.back());
}

TEST_F(DomTest, ItemRefillsAHandleWithoutMovingItsCopies) {
  for (const char* id : {"1", "2", "3"}) ASSERT_EQ(0, root_.AppendChild(Create("item", id)));
  NOXIDOMNodeList_var list;
  ASSERT_EQ(0, root_.GetElementsByTagName("item", list));
  NOXIDOMNode_var node;
  ASSERT_EQ(0, list.Item(0, node));
  const NOXIDOMElement_var first(node);  // a copy, which must stay on the first item
  // Refilling node must repoint that handle alone. If the copy shared the change, first would end
  // up on item 3.
  ASSERT_EQ(0, list.Item(1, node));
  ASSERT_EQ(0, list.Item(2, node));
  EXPECT_EQ("1", AttributeOf(first, "id"));
  EXPECT_EQ("3", AttributeOf(NOXIDOMElement_var(node), "id"));

  // A handle on a node of another document, or on a document, is pointed at the item as well.
  NOXIDOMDocument_var other;
  NOXIDOMElement_var otherRoot;
  ASSERT_EQ(0, VEKMpeXMLParser::CreateDOMDocumentAndChildElement(other, "o", otherRoot));
  // After the reset below, this is the one handle left on that node, while the other document
  // itself is still held.
  NOXIDOMNode_var foreign = otherRoot;
  otherRoot.Reset();
  ASSERT_EQ(0, list.Item(1, foreign));
  EXPECT_EQ("2", AttributeOf(NOXIDOMElement_var(foreign), "id"));
  // This starts as a copy of document_. After the refill, document_ must still name the document,
  // which the last check confirms.
  NOXIDOMNode_var onDocument = document_;
  ASSERT_EQ(0, list.Item(0, onDocument));
  EXPECT_EQ("1", AttributeOf(NOXIDOMElement_var(onDocument), "id"));
  NOXUnicodeString name;
  EXPECT_EQ(0, document_.GetNodeName(name));
  EXPECT_EQ("#document", Bytes(name));
}

TEST_F(DomTest, HandlesKeepTheirDocumentAlive) {
  NOXIDOMElement_var child = Create("item", "x");
  ASSERT_EQ(0, child.AppendChild(Create("leaf", "y")));
  ASSERT_EQ(0, root_.AppendChild(child));
  NOXIDOMNodeList_var list;
  ASSERT_EQ(0, root_.GetElementsByTagName("leaf", list));
  // From here the list alone keeps the document in memory; then node takes over, and finally leaf.
  // At each handover the new handle exists before the old one is reset.
  document_.Reset();
  root_.Reset();
  child.Reset();

  NOXIDOMNode_var node;
  ASSERT_EQ(0, list.Item(0, node));
  list.Reset();
  NOXIDOMElement_var leaf(node);
  node.Reset();
  ASSERT_FALSE(leaf.IsNull());
  EXPECT_EQ(0, leaf.SetAttribute("late", "still here"));
  EXPECT_EQ("still here", AttributeOf(leaf, "late"));
  EXPECT_EQ("y", AttributeOf(leaf, "id"));
}

TEST_F(DomTest, ElementHandleFromNodeSharesTheNodeOrIsEmpty) {
  // A document is a node but no element, so the conversion gives an empty handle instead of
  // failing.
  EXPECT_TRUE(NOXIDOMElement_var(document_).IsNull());
  EXPECT_TRUE(NOXIDOMElement_var(NOXIDOMNode_var()).IsNull());

  const NOXIDOMNode_var as_node = root_;
  NOXIDOMElement_var again(as_node);
  ASSERT_FALSE(again.IsNull());
  // The attribute is set through one handle and read through the other, which proves that they
  // share a node.
  ASSERT_EQ(0, again.SetAttribute("seen", "yes"));
  EXPECT_EQ("yes", AttributeOf(root_, "seen"));

  NOXUnicodeString name;
  EXPECT_EQ(0, again.GetNodeName(name));
  EXPECT_EQ("a", Bytes(name));
  EXPECT_EQ(0, document_.GetNodeName(name));
  EXPECT_EQ("#document", Bytes(name));
}

TEST_F(DomTest, NamesThatCannotBeWrittenAsTheyStandAreRefused) {
  const std::string refused[] = {
      "",    "1a",   "-a",  ".a",  "a b", "a<b",  "a>b",
      "a&b", "a\"b", "a'b", "a=b", "a/b", "a\tb", std::string("a\0b", 3)};
  for (const std::string& name : refused) {
    // The handle starts filled, so the null check shows that a refused call empties it.
    NOXIDOMElement_var element = Create("x", "0");
    EXPECT_GT(0, document_.CreateElement(Text(name), element)) << name;
    EXPECT_TRUE(element.IsNull()) << name;
    EXPECT_GT(0, root_.SetAttribute(Text(name), "v")) << name;
    NOXIDOMDocument_var other;
    NOXIDOMElement_var other_root;
    EXPECT_GT(0, VEKMpeXMLParser::CreateDOMDocumentAndChildElement(other, Text(name), other_root))
        << name;
    EXPECT_TRUE(other.IsNull() && other_root.IsNull()) << name;
  }
  // Digits, hyphens, dots and colons are accepted after the first character, and an underscore or
  // UTF-8 bytes beyond ASCII may begin a name.
  for (const char* name : {"a", "_a", "a-b.c:d9", "\xC3\xA9t\xC3\xA9", "VEKUtDebugVariable"}) {
    NOXIDOMElement_var element;
    EXPECT_EQ(0, document_.CreateElement(name, element)) << name;
    EXPECT_EQ(0, root_.SetAttribute(name, "v")) << name;
  }
  // pugixml keeps zero-terminated texts: a value with a zero byte cannot be stored whole.
  EXPECT_GT(0, root_.SetAttribute("zero", Text(std::string("a\0b", 3))));
  NOXUnicodeString value;
  // The refused value was not stored cut down to "a" either: the attribute does not exist.
  EXPECT_EQ(1, root_.GetAttribute("zero", value));
  // A name is read whole: "a" and a zero byte after it is not the attribute "a".
  EXPECT_EQ(1, root_.GetAttribute(Text(std::string("a\0b", 3)), value));
  // This "v" was set by the loop above, where "a" is the first accepted name.
  EXPECT_EQ(0, root_.GetAttribute("a", value));
  EXPECT_TRUE(value == "v");
}

TEST_F(DomTest, AppendChildRefusesWhatWouldBreakTheTree) {
  NOXIDOMElement_var child = Create("c", "1");
  ASSERT_EQ(0, root_.AppendChild(child));
  NOXIDOMDocument_var other;
  NOXIDOMElement_var other_root;
  ASSERT_EQ(0, VEKMpeXMLParser::CreateDOMDocumentAndChildElement(other, "o", other_root));
  NOXIDOMElement_var foreign;
  ASSERT_EQ(0, other.CreateElement("c", foreign));

  // Appending an element to itself or, as in the next line, an ancestor to its descendant would
  // close a cycle.
  EXPECT_GT(0, child.AppendChild(child));
  EXPECT_GT(0, child.AppendChild(root_));
  // A node stays in the document that created it and cannot be moved across.
  EXPECT_GT(0, root_.AppendChild(foreign));
  EXPECT_GT(0, root_.AppendChild(document_));
  EXPECT_GT(0, root_.AppendChild(NOXIDOMNode_var()));
  EXPECT_GT(0, NOXIDOMElement_var().AppendChild(child));
  // Checked after the refusals: the child is still in place once, and the foreign element has
  // appeared in neither tree.
  EXPECT_EQ(Ids({"1"}), Search(root_, "c", "id"));
  EXPECT_EQ(Ids(), Search(other_root, "c", "id"));
}

TEST(DomEmptyHandleTest, OperationsFailAndFilledHandlesComeBackEmpty) {
  NOXIDOMDocument_var document;
  NOXIDOMElement_var root;
  ASSERT_EQ(0, VEKMpeXMLParser::CreateDOMDocumentAndChildElement(document, "r", root));
  NOXIDOMNodeList_var list;
  // A search without a match still gives a usable list of length 0; an empty handle is something
  // else and fails, as shown below.
  ASSERT_EQ(0, root.GetElementsByTagName("none", list));
  // The 7 shows whether the call wrote: it becomes 0 for the empty list and stays 7 for the empty
  // handle.
  unsigned int length = 7;
  ASSERT_EQ(0, list.GetLength(length));
  EXPECT_EQ(0u, length);

  NOXIDOMNode_var node = root;
  EXPECT_GT(0, list.Item(0, node));
  EXPECT_TRUE(node.IsNull());

  const NOXIDOMElement_var empty_element;
  // On failure a handle passed for output is emptied, while texts and numbers keep what they held.
  NOXIDOMNodeList_var filled = list;
  EXPECT_GT(0, empty_element.GetElementsByTagName("r", filled));
  EXPECT_TRUE(filled.IsNull());
  NOXUnicodeString value("kept");
  EXPECT_GT(0, empty_element.GetAttribute("a", value));
  EXPECT_EQ("kept", Bytes(value));
  EXPECT_GT(0, NOXIDOMElement_var().SetAttribute("a", "b"));
  NOXIDOMElement_var element = root;
  EXPECT_GT(0, NOXIDOMDocument_var().CreateElement("e", element));
  EXPECT_TRUE(element.IsNull());
  length = 7;
  EXPECT_GT(0, NOXIDOMNodeList_var().GetLength(length));
  EXPECT_EQ(7u, length);
  EXPECT_GT(0, NOXIDOMNodeList_var().Item(0, node));
  EXPECT_GT(0, NOXIDOMNode_var().GetNodeName(value));
  EXPECT_EQ("kept", Bytes(value));
}

}  // namespace
