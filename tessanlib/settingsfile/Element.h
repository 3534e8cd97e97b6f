// Element: a node of the settings dictionary's tree, an Object or a Variable.
//
// A node refers to its parent weakly: the parent owns its children, so a subtree taken out of a
// tree owns itself and a node kept alone after its tree is released has no parent.
//
// Thread safety: a tree is used by one thread at a time.
#pragma once

#include <memory>
#include <string>

#include "tessanlib/settingsfile/Types.h"

namespace MIVO2JSON {

class Object;

class Element {
 public:
  Element(const std::shared_ptr<Object>& parent, std::string name, std::string friendlyName, Attributes attributes);
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // A copy under the given parent (none for the top of a new tree); selection and values are not
  // copied, and the copy's friendly name is this element's display name.
  virtual std::shared_ptr<Element> Clone(const std::shared_ptr<Object>& parent) const = 0;

  const std::string& GetName() const { return m_name; }
  // The friendly name, or the name when there is none.
  const std::string& GetDisplayName() const { return m_friendlyName.empty() ? m_name : m_friendlyName; }
  const std::string& GetFriendlyName() const { return m_friendlyName; }
  const Attributes& GetAttributes() const { return m_attributes; }
  bool IsSelected() const { return m_selected; }
  void SetSelected(bool selected) { m_selected = selected; }
  std::shared_ptr<Object> GetParent() const { return m_parent.lock(); }
  // The names from the top of the tree down to this element, each after the separator.
  std::string GetPath(char separator) const;

 private:
  std::weak_ptr<Object> m_parent;
  std::string m_name;
  std::string m_friendlyName;
  Attributes m_attributes;
  bool m_selected = false;
};

}  // namespace MIVO2JSON
