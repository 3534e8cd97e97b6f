#include "tessanlib/settingsfile/Object.h"

#include <algorithm>

#include "tessanlib/settingsfile/Variable.h"

namespace MIVO2JSON {

Object::~Object() = default;

std::shared_ptr<Element> Object::Clone(const std::shared_ptr<Object>& parent) const {
  auto copy = std::make_shared<Object>(parent, GetName(), GetDisplayName(), GetAttributes());
  copy->m_children.reserve(m_children.size());
  // Names are unique already; the copy keeps every child without checking again.
  for (const auto& child : m_children) copy->m_children.push_back(child->Clone(copy));
  return copy;
}

bool Object::AddChild(std::shared_ptr<Element> child) {
  if (!child) return false;
  const bool taken = std::any_of(m_children.begin(), m_children.end(),
                                 [&](const auto& c) { return c->GetName() == child->GetName(); });
  if (taken) return false;
  m_children.push_back(std::move(child));
  return true;
}

std::size_t Object::CountVariables() const {
  std::size_t count = 0;
  for (const auto& child : m_children) {
    if (const auto* object = dynamic_cast<const Object*>(child.get()))
      count += object->CountVariables();
    else if (dynamic_cast<const Variable*>(child.get()))
      ++count;
  }
  return count;
}

}  // namespace MIVO2JSON
