// Object: a group of the settings dictionary, holding Objects and Variables in file order.
//
// Thread safety: a tree is used by one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tessanlib/settingsfile/Element.h"

namespace MIVO2JSON {

class Object final : public Element {
 public:
  using Element::Element;
  ~Object() override;

  std::shared_ptr<Element> Clone(const std::shared_ptr<Object>& parent) const override;

  const std::vector<std::shared_ptr<Element>>& GetChildren() const { return m_children; }
  // Appends the child; false (and nothing added) when a child of that name (exact comparison)
  // is there already.
  bool AddChild(std::shared_ptr<Element> child);
  void Clear() { m_children.clear(); }
  // The Variables of the whole subtree.
  std::size_t CountVariables() const;

 private:
  std::vector<std::shared_ptr<Element>> m_children;
};

}  // namespace MIVO2JSON
