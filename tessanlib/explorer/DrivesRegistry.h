// CDrivesRegistry: the drive data file ("Drives.xml") as one tree: entries "Drive" with an "Icon"
// and rules below them. Element and attribute names count whatever their letter case.
//
// Thread safety: a value; Load replaces it whole.
#pragma once

#include <vector>

#include "pellard/exception.h"
#include "tessanlib/xmltree.h"

class CDrivesRegistry {
 public:
  // Reads the file; S_OK, or a failure (E_INVALIDARG for a missing or malformed file) that
  // leaves the registry empty. Never throws.
  pellard::HRESULT Load(const pellard::ustring& path);

  const pellard::ustring& Path() const { return m_path; }
  const CXmlElement& Root() const { return m_root; }
  // The child elements of node named name (case not counted), in document order.
  static std::vector<const CXmlElement*> FindChildren(const CXmlElement& node, const pellard::ustring& name);
  static pellard::ustring GetAttribute(const CXmlElement& node, const pellard::ustring& name,
                                       const pellard::ustring& fallback = {});

 private:
  pellard::ustring m_path;
  CXmlElement m_root;
};
