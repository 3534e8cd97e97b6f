// Property sets, device descriptions and the two factories of the interfaces.
#include "rcvlib/props/propertyset.h"

#include <utility>

#include "pellard/exception.h"
#include "internal/props_impl.h"

namespace corvel {

using pellard::Variant;

CPropertySet::CPropertySet(const CPropertySet& other) : IPropertySet(other), m_items(other.m_items) {
  ShareIndex(other);
}

CPropertySet& CPropertySet::operator=(const CPropertySet& other) {
  if (this != &other) {
    ShareIndex(other);
    m_items = other.m_items;
  }
  return *this;
}

void CPropertySet::ShareIndex(const CPropertySet& from) {
  m_index = from.m_index;
  m_indexShared = m_index != nullptr;
  if (m_index) from.m_indexShared = true;
}

CPropertySet::Index& CPropertySet::OwnIndex() {
  if (!m_index) {
    m_index = std::make_shared<Index>();
  } else if (m_indexShared) {
    m_index = std::make_shared<Index>(*m_index);
  }
  m_indexShared = false;
  return *m_index;
}

void CPropertySet::Clear() {
  m_index.reset();
  m_indexShared = false;
  m_items.clear();
}

bool CPropertySet::Add(std::shared_ptr<IProperty> property) {
  if (!property) return false;
  const auto [it, added] = OwnIndex().emplace(property->GetId(), static_cast<unsigned>(m_items.size()));
  if (!added) return false;
  m_items.push_back(std::move(property));
  return true;
}

std::shared_ptr<IProperty> CPropertySet::GetItem(unsigned index) const {
  return index < m_items.size() ? m_items[index] : nullptr;
}

std::shared_ptr<IProperty> CPropertySet::GetItemById(std::wstring_view id) const {
  if (!m_index) return nullptr;
  auto it = m_index->find(id);
  return it == m_index->end() ? nullptr : m_items[it->second];
}

namespace {
bool CopyValue(const std::shared_ptr<IProperty>& p, Variant* out) {
  if (out) *out = p ? p->GetValue() : Variant();
  return p != nullptr;
}
}  // namespace

bool CPropertySet::GetValue(unsigned index, Variant* out) const {
  return CopyValue(GetItem(index), out);
}

bool CPropertySet::GetValueById(std::wstring_view id, Variant* out) const {
  return CopyValue(GetItemById(id), out);
}

bool CPropertySet::SetValue(unsigned index, const Variant& value) {
  const std::shared_ptr<IProperty> p = GetItem(index);
  return p && p->SetValue(value, pellard::LCID_EN_US);
}

bool CPropertySet::SetValueById(std::wstring_view id, const Variant& value) {
  const std::shared_ptr<IProperty> p = GetItemById(id);
  return p && p->SetValue(value, pellard::LCID_EN_US);
}

bool CPropertySet::IsEqual(const IPropertySet& other, bool compareValues) const {
  if (GetCount() != other.GetCount()) return false;
  for (unsigned k = 0; k < GetCount(); ++k) {
    const std::shared_ptr<IProperty> mine = m_items[k], theirs = other.GetItem(k);
    if (!mine || !theirs) {
      throw pellard::CWinException(PELLARD_HERE, kPropertiesCategory, 1359,
                                   L"property set with an empty item");
    }
    if (!mine->IsEqual(*theirs, compareValues)) return false;
  }
  return true;
}

std::shared_ptr<IPropertySet> CPropertySet::Clone() const {
  // A clone keeps each property's id and place, so it shares the index instead of building its
  // own one id at a time.
  auto copy = std::make_shared<CPropertySet>();
  copy->m_items.reserve(m_items.size());
  for (const std::shared_ptr<IProperty>& p : m_items) copy->m_items.push_back(p->Clone());
  copy->ShareIndex(*this);
  return copy;
}

bool CPropertySet::AddCopy(const IProperty& property) {
  return Add(property.Clone());
}

CDeviceDescription::CDeviceDescription(EClassOfDevice cls, std::shared_ptr<IPropertySet> deviceInfo,
                                       std::shared_ptr<IPropertySet> portSettings,
                                       std::shared_ptr<IPropertySet> devicePortSettings)
    : m_class(cls),
      m_deviceInfo(std::move(deviceInfo)),
      m_portSettings(std::move(portSettings)),
      m_devicePortSettings(std::move(devicePortSettings)) {}

namespace {
std::shared_ptr<IPropertySet> DeepCopy(const std::shared_ptr<IPropertySet>& set) {
  return set ? set->Clone() : nullptr;
}
}  // namespace

CDeviceDescription::CDeviceDescription(const CDeviceDescription& other)
    : IDeviceDescription(other),
      m_class(other.m_class),
      m_deviceInfo(DeepCopy(other.m_deviceInfo)),
      m_portSettings(DeepCopy(other.m_portSettings)),
      m_devicePortSettings(DeepCopy(other.m_devicePortSettings)) {}

CDeviceDescription& CDeviceDescription::operator=(const CDeviceDescription& other) {
  if (this != &other) {
    m_class = other.m_class;
    m_deviceInfo = DeepCopy(other.m_deviceInfo);
    m_portSettings = DeepCopy(other.m_portSettings);
    m_devicePortSettings = DeepCopy(other.m_devicePortSettings);
  }
  return *this;
}

CDeviceDescription::CDeviceDescription(CDeviceDescription&& other) noexcept
    : IDeviceDescription(other),
      m_class(std::exchange(other.m_class, CLASS_UNKNOWN)),
      m_deviceInfo(std::move(other.m_deviceInfo)),
      m_portSettings(std::move(other.m_portSettings)),
      m_devicePortSettings(std::move(other.m_devicePortSettings)) {}

CDeviceDescription& CDeviceDescription::operator=(CDeviceDescription&& other) noexcept {
  if (this != &other) {
    m_class = std::exchange(other.m_class, CLASS_UNKNOWN);
    m_deviceInfo = std::move(other.m_deviceInfo);
    m_portSettings = std::move(other.m_portSettings);
    m_devicePortSettings = std::move(other.m_devicePortSettings);
  }
  return *this;
}

std::shared_ptr<IPropertySet> IPropertySet::CreateInstance(std::wstring_view text) {
  auto set = std::make_shared<CPropertySet>();
  if (!text.empty()) set->FromString(text);
  return set;
}

std::shared_ptr<const IDeviceDescription> IDeviceDescription::CreateInstance(
    EClassOfDevice cls, std::shared_ptr<IPropertySet> deviceInfo, std::shared_ptr<IPropertySet> portSettings,
    std::shared_ptr<IPropertySet> devicePortSettings) {
  return std::make_shared<const CDeviceDescription>(cls, std::move(deviceInfo), std::move(portSettings),
                                                    std::move(devicePortSettings));
}

}  // namespace corvel
