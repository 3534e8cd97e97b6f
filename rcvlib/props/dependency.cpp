// Links, dependencies and dependency sets.
#include "rcvlib/props/dependency.h"

#include <iterator>

namespace corvel {

using pellard::Variant;

CLink::CLink(Variant trigger, std::span<const Variant> values) : m_value(std::move(trigger)) {
  m_values.insert(values.begin(), values.end());
}

CLink::CLink(Variant trigger, std::initializer_list<Variant> values) : m_value(std::move(trigger)) {
  m_values.insert(values.begin(), values.end());
}

bool CLink::Contains(Variant value) const {
  return m_values.count(value) != 0;
}

bool CDependency::IsAllowed(const Variant& controlling, const Variant& candidate) const {
  auto it = m_linkMap.find(controlling);
  if (it == m_linkMap.end()) it = m_linkMap.find(Variant());
  if (it == m_linkMap.end()) return true;
  return it->second.Contains(candidate);
}

void CDependency::SetPropertyId(std::wstring_view id) {
  m_propertyId = id;
  m_linkMap.clear();
}

void CDependency::SetProperty(const IProperty& restricted) {
  SetPropertyId(restricted.GetId());
}

void CDependency::AddLink(const CLink& link) {
  m_linkMap.emplace(link.GetValue(), link);
}

// The interface offers no way to change a dependency, so handing out the filed one is as good as
// a copy, without copying a long list of links per look-up.
std::shared_ptr<IDependency> CDependencySet::GetItemById(std::wstring_view id) const {
  auto it = m_dependencies.find(id);
  if (it == m_dependencies.end()) return nullptr;
  return std::const_pointer_cast<CDependency>(it->second);
}

std::shared_ptr<IDependency> CDependencySet::GetItem(unsigned index) const {
  if (index >= m_dependencies.size()) return nullptr;
  return std::const_pointer_cast<CDependency>(std::next(m_dependencies.begin(), index)->second);
}

bool CDependencySet::Add(const CDependency& dependency) { return Add(CDependency(dependency)); }

bool CDependencySet::Add(CDependency&& dependency) {
  pellard::ustring id = dependency.GetPropertyId();
  if (m_dependencies.find(std::wstring_view(id)) != m_dependencies.end()) return false;
  return m_dependencies.emplace(std::move(id), std::make_shared<const CDependency>(std::move(dependency))).second;
}

}  // namespace corvel
