/*
 * Stores an element's names and attributes and builds its path along the parent links.
 */
#include "tessanlib/settingsfile/Element.h"

#include "tessanlib/settingsfile/Object.h"

namespace MIVO2JSON {

Element::Element(const std::shared_ptr<Object>& parent, std::string name, std::string friendlyName,
                 Attributes attributes)
    : m_parent(parent), m_name(std::move(name)), m_friendlyName(std::move(friendlyName)), m_attributes(attributes) {}

Element::~Element() = default;

// The top's name is included: "/<ROOT>/Receiver" in the dictionary, which Find does not take, but
// "/Receiver" in a copy.
std::string Element::GetPath(char separator) const {
  std::string path = separator + m_name;
  for (std::shared_ptr<Object> up = GetParent(); up; up = up->GetParent()) {
    path = separator + up->GetName() + path;
  }
  return path;
}

}  // namespace MIVO2JSON
