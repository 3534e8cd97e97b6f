// The element tree copied from a document.
#include "tessanlib/xmltree.h"

#include <gtest/gtest.h>

namespace {

TEST(TessanDataXmlTree, CopiesAttributesTextsAndChildrenInDocumentOrder) {
  pellard::xml::Document document;
  ASSERT_TRUE(
      document.loadXml(L"<Drive kind=\"usb\" Icon=\"1\" icon=\"7\"><!--first--><![CDATA[<raw>]]>plain<Rule "
                       L"a=\"1\"><Sub/></Rule>"
                       L"<?pi x?><Rule a=\"2\"/>tail</Drive>"));
  CXmlElement element;
  // The old name and child must vanish: ReadXmlElement replaces the element's content.
  element.name = L"stale";
  element.children.emplace_back();
  ReadXmlElement(document.documentElement(), element);

  EXPECT_EQ(element.name, L"Drive");
  // "Icon" and "icon" are one key: the later text, the first spelling.
  ASSERT_EQ(element.attributes.size(), 2u);
  // Lookup disregards case, so a third spelling finds the entry.
  EXPECT_EQ(element.attributes.at(L"ICON"), L"7");
  EXPECT_EQ(element.attributes.begin()->first, L"Icon");
  EXPECT_EQ(element.attributes.at(L"kind"), L"usb");

  // The numbers are DOM node types: 8 comment, 4 CDATA section, 3 text. The processing instruction
  // leaves no entry, and the texts keep their order but not their place among the child elements.
  const std::vector<std::pair<int, pellard::ustring>> texts = {
      {8, L"first"}, {4, L"<raw>"}, {3, L"plain"}, {3, L"tail"}};
  EXPECT_EQ(element.texts, texts);
  ASSERT_EQ(element.children.size(), 2u);
  EXPECT_EQ(element.children[0].attributes.at(L"a"), L"1");
  ASSERT_EQ(element.children[0].children.size(), 1u);
  EXPECT_EQ(element.children[0].children[0].name, L"Sub");
  EXPECT_EQ(element.children[1].attributes.at(L"a"), L"2");
}

TEST(TessanDataXmlTree, ANodeThatIsNoElementRaises) {
  pellard::xml::Document document;
  ASSERT_TRUE(document.loadXml(L"<a><!--c--></a>"));
  CXmlElement element;
  // The root's first child is a comment; reading it must raise instead of giving an empty element.
  EXPECT_THROW(ReadXmlElement(document.documentElement().firstChild(), element), pellard::ComError);
}

}  // namespace
