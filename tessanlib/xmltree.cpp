/*
 * Copies an XML node and its subtree into a CXmlElement by recursion; text, CDATA and comments go
 * into one list, each tagged with its node type, and child elements into another.
 */
#include "tessanlib/xmltree.h"

void CXmlElement::Clear() {
  name.clear();
  attributes.clear();
  texts.clear();
  children.clear();
}

void ReadXmlElement(const pellard::xml::Node& node, CXmlElement& element) {
  using pellard::xml::NodeType;
  // Without this, a reused element would keep its old attributes and have new texts and children
  // appended to the old.
  element.Clear();
  element.name = node.name();
  const std::size_t count = node.attrCount();
  for (std::size_t i = 0; i < count; ++i) {
    pellard::xml::Attribute attribute = node.attrAt(i);
    element.attributes[attribute.name] = std::move(attribute.value);
  }
  for (pellard::xml::Node child = node.firstChild(); child; child = child.nextSibling()) {
    switch (child.type()) {
      case NodeType::Element:
        element.children.emplace_back();
        ReadXmlElement(child, element.children.back());
        break;
      case NodeType::Text:
      case NodeType::CData:
      case NodeType::Comment:
        element.texts.emplace_back(static_cast<int>(child.type()), child.value());
        break;
      default:
        break;
    }
  }
}
