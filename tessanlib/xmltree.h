// CXmlElement: an in-memory copy of an XML element with its attributes, texts and child elements,
// for data files whose readers want the whole tree at once.
//
// Attribute names are one key whatever their letter case (the later attribute's text wins, the
// first one's spelling stays); texts, CDATA sections and comments are kept in document order with
// their DOM node types 3, 4 and 8.
//
// Thread safety: a value.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "pellard/ustring.h"
#include "pellard/xml.h"

class CXmlElement {
 public:
  struct NoCaseLess {
    bool operator()(const pellard::ustring& a, const pellard::ustring& b) const {
      return pellard::CompareNoCase(a, b) < 0;
    }
  };

  void Clear();

  pellard::ustring name;
  std::map<pellard::ustring, pellard::ustring, NoCaseLess> attributes;
  std::vector<std::pair<int, pellard::ustring>> texts;  // (node type, text)
  std::vector<CXmlElement> children;
};

// Clears element, then fills it from node and its descendants. Does not catch: a node that is not
// an element raises pellard::ComError to the caller.
void ReadXmlElement(const pellard::xml::Node& node, CXmlElement& element);
