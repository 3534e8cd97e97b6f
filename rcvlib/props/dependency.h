// Links, dependencies and dependency sets of the property model.
//
// A dependency set hangs on the controlling property; each dependency in it names the property it
// restricts and maps trigger values of the controlling property to links.
//
// Thread safety: none; see corvel/IDependency.h.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "corvel/IDependency.h"
#include "corvel/ILink.h"
#include "corvel/IProperty.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

// Not thread-safe (see ILink).
class CLink : public ILink {
 public:
  // A value listed twice is kept once.
  CLink(pellard::Variant trigger, std::span<const pellard::Variant> values);
  CLink(pellard::Variant trigger, std::initializer_list<pellard::Variant> values);

  pellard::Variant GetValue() const override { return m_value; }
  const LinkValues& GetValues() const override { return m_values; }
  bool Contains(pellard::Variant value) const override;

 private:
  pellard::Variant m_value;
  LinkValues m_values;
};

// Not thread-safe (see IDependency).
class CDependency : public IDependency {
 public:
  CDependency() = default;

  pellard::ustring GetPropertyId() const override { return m_propertyId; }
  unsigned GetCount() const override { return static_cast<unsigned>(m_linkMap.size()); }
  bool IsAllowed(const pellard::Variant& controlling, const pellard::Variant& candidate) const override;

  // Both set the id of the restricted property and remove every link.
  void SetPropertyId(std::wstring_view id);
  void SetProperty(const IProperty& restricted);
  // Files a copy under its trigger value (compared across numeric types); a link whose trigger
  // equals one present is dropped. A trigger of VT_EMPTY makes the default link.
  void AddLink(const CLink& link);

 private:
  pellard::ustring m_propertyId;
  std::map<pellard::Variant, CLink, pellard::VariantNumericLess> m_linkMap;
};

// Not thread-safe (see IDependencySet). A dependency, once filed, is never changed: copies of the
// set and the pointers it hands out share it.
class CDependencySet : public IDependencySet {
 public:
  CDependencySet() = default;

  unsigned GetCount() const override { return static_cast<unsigned>(m_dependencies.size()); }
  std::shared_ptr<IDependency> GetItemById(std::wstring_view id) const override;
  std::shared_ptr<IDependency> GetItem(unsigned index) const override;

  // Files a copy under its property id (or the dependency itself, moved); false (and dropped)
  // when that id is present.
  bool Add(const CDependency& dependency);
  bool Add(CDependency&& dependency);
  void Clear() { m_dependencies.clear(); }

 private:
  std::map<pellard::ustring, std::shared_ptr<const CDependency>, std::less<>> m_dependencies;
};

}  // namespace corvel
