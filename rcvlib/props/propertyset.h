// The property set and device description classes of the property model.
//
// Thread safety: none; see corvel/IPropertySet.h and corvel/IDeviceDescription.h.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "corvel/IDeviceDescription.h"
#include "corvel/IProperty.h"
#include "corvel/IPropertySet.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

// Not thread-safe (see IPropertySet).
class CPropertySet : public IPropertySet {
 public:
  CPropertySet() = default;
  // Shares the properties of other (use Clone for a deep copy).
  CPropertySet(const CPropertySet& other);
  CPropertySet& operator=(const CPropertySet& other);

  unsigned GetCount() const override { return static_cast<unsigned>(m_items.size()); }
  void Clear() override;
  bool Add(std::shared_ptr<IProperty> property) override;
  std::shared_ptr<IProperty> GetItem(unsigned index) const override;
  std::shared_ptr<IProperty> GetItemById(std::wstring_view id) const override;
  bool GetValue(unsigned index, pellard::Variant* out) const override;
  bool GetValueById(std::wstring_view id, pellard::Variant* out) const override;
  bool SetValue(unsigned index, const pellard::Variant& value) override;
  bool SetValueById(std::wstring_view id, const pellard::Variant& value) override;
  bool IsEqual(const IPropertySet& other, bool compareValues) const override;
  std::shared_ptr<IPropertySet> Clone() const override;
  void FromString(std::wstring_view text) override;
  pellard::ustring ToString() const override;
  // Add of property's Clone.
  virtual bool AddCopy(const IProperty& property);

 private:
  using Index = std::map<pellard::ustring, unsigned, std::less<>>;

  // The index, copied before it changes while another set shares it.
  Index& OwnIndex();
  // Takes from's index, both sets marked as sharing it.
  void ShareIndex(const CPropertySet& from);

  // Id to place. A clone or copy has the same ids in the same places, so it shares the index
  // until either adds or clears, rather than building its own tree of names: ports hand out
  // their settings as copies of one set, and a detection copies them several times a probe.
  // Shared indexes are only read; each set's flag is changed only by the thread using that set
  // (atomic, as a prototype set is cloned by any port's thread at once).
  std::shared_ptr<Index> m_index;
  mutable std::atomic<bool> m_indexShared{false};
  std::vector<std::shared_ptr<IProperty>> m_items;
};

// Not thread-safe; a copy is deep and shares nothing (see IDeviceDescription).
class CDeviceDescription : public IDeviceDescription {
 public:
  // Class 0 and three empty sets.
  CDeviceDescription() = default;
  // Keeps the pointers as given.
  CDeviceDescription(EClassOfDevice cls, std::shared_ptr<IPropertySet> deviceInfo,
                     std::shared_ptr<IPropertySet> portSettings,
                     std::shared_ptr<IPropertySet> devicePortSettings);
  // Deep: each non-empty set is cloned, so the copy shares nothing with the source.
  CDeviceDescription(const CDeviceDescription& other);
  CDeviceDescription& operator=(const CDeviceDescription& other);
  // Takes the sets over: the source is left with class 0 and no sets, so still nothing is shared
  // (a description built to be stored is not copied twice).
  CDeviceDescription(CDeviceDescription&& other) noexcept;
  CDeviceDescription& operator=(CDeviceDescription&& other) noexcept;

  EClassOfDevice GetClassOfDevice() const override { return m_class; }
  std::shared_ptr<IPropertySet> GetDeviceInfo() const override { return m_deviceInfo; }
  std::shared_ptr<IPropertySet> GetPortSettings() const override { return m_portSettings; }
  std::shared_ptr<IPropertySet> GetDevicePortSettings() const override { return m_devicePortSettings; }

 private:
  EClassOfDevice m_class = CLASS_UNKNOWN;
  std::shared_ptr<IPropertySet> m_deviceInfo;
  std::shared_ptr<IPropertySet> m_portSettings;
  std::shared_ptr<IPropertySet> m_devicePortSettings;
};

}  // namespace corvel
