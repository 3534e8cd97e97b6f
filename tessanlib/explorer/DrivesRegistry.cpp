/*
 * Loads the drive data file into a tree of CXmlElement and offers lookups on it. Load turns every
 * failure it catches into an HRESULT, and the path is stored only after the tree has been read.
 */
#include "tessanlib/explorer/DrivesRegistry.h"

#include "pellard/xml.h"

pellard::HRESULT CDrivesRegistry::Load(const pellard::ustring& path) {
  m_path.clear();
  m_root.Clear();
  try {
    pellard::xml::Document document;
    const pellard::xml::LoadResult loaded = document.load(path);
    if (!loaded) return loaded.hr();
    ReadXmlElement(document.documentElement(), m_root);
    m_path = path;
    return pellard::S_OK;
  } catch (const pellard::CWinException& e) {
    // Reading may have stopped halfway, so the partial tree is thrown away.
    m_root.Clear();
    const std::uint32_t code = e.GetErrorCode();
    // A Win32 code is packed into an HRESULT: 2 becomes 0x80070002.
    return pellard::HRESULT(code > 0 ? 0x80070000u | (code & 0xFFFFu) : code);
  } catch (const pellard::ComError& e) {
    m_root.Clear();
    return e.Error();
  } catch (const pellard::CStdException&) {
    m_root.Clear();
    return pellard::E_FAIL;
  }
}

// Looks at direct children only. The pointers refer into node.children and dangle once that tree
// is changed or loaded again.
std::vector<const CXmlElement*> CDrivesRegistry::FindChildren(const CXmlElement& node, const pellard::ustring& name) {
  std::vector<const CXmlElement*> found;
  for (const CXmlElement& child : node.children) {
    if (child.name.compareNoCase(name) == 0) found.push_back(&child);
  }
  return found;
}

pellard::ustring CDrivesRegistry::GetAttribute(const CXmlElement& node, const pellard::ustring& name,
                                               const pellard::ustring& fallback) {
  const auto it = node.attributes.find(name);
  // The fallback stands in for an absent attribute only; one that is present but empty returns its
  // empty text.
  return it == node.attributes.end() ? fallback : it->second;
}
