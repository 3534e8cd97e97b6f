#include "corvelui/PortRegistry.h"

#include <array>
#include <span>

#include "pellard/registry.h"
#include "pellard/variant.h"

namespace {

using corvel::IPortAddr;
using pellard::HKEY_CURRENT_USER;

constexpr wchar_t kTransport[] = L"Transport";
constexpr wchar_t kTTR[] = L"TTR";
constexpr wchar_t kRPort[] = L"RPort";

// One stored value of a remembered address: the registry value and the address property it holds.
struct PortRegistryAddressValue {
  IPortAddr::EPortType type;
  const wchar_t* value;
  const wchar_t* property;
  bool secret;  // kept protected
};

constexpr PortRegistryAddressValue kAddressValues[] = {
    {IPortAddr::Serial, L"SerDevAddress", L"PhysicalName", false},
    {IPortAddr::Serial, L"SerDevFriendlyName", L"FriendlyName", false},
    {IPortAddr::Bluetooth, L"BthDevAddress", L"PhysicalName", false},
    {IPortAddr::Bluetooth, L"BthDevFriendlyName", L"FriendlyName", false},
    {IPortAddr::Bluetooth, L"BthDevPIN", L"Password", true},
    {IPortAddr::USB, L"USBDevAddress", L"PhysicalName", false},
    {IPortAddr::USB, L"USBDevFriendlyName", L"FriendlyName", false},
    {IPortAddr::TCP, L"TCPDevAddress", L"PhysicalName", false},
    {IPortAddr::TCP, L"TCPDevPort", L"Service", false},
    {IPortAddr::TCP, L"TCPDevFriendlyName", L"FriendlyName", false},
    {IPortAddr::TCP, L"TCPDevPassword", L"Password", true},
    {IPortAddr::TCP, L"TCPDevAdapter", L"Adapter", false},
    {IPortAddr::BluetoothSmart, L"BLEDevAddress", L"PhysicalName", false},
    {IPortAddr::BluetoothSmart, L"BLEDevFriendlyName", L"FriendlyName", false},
    {IPortAddr::UDP, L"UDPDevAddress", L"PhysicalName", false},
    {IPortAddr::UDP, L"UDPDevPort", L"Service", false},
    {IPortAddr::UDP, L"UDPDevFriendlyName", L"FriendlyName", false},
    {IPortAddr::UDP, L"UDPDevPassword", L"Password", true},
    {IPortAddr::UDP, L"UDPDevAdapter", L"Adapter", false},
};

// The serial settings of one device: registry value, property, default, and whether the value is
// a flag (written as 0 or 1).
struct SerialValue {
  const wchar_t* value;
  const wchar_t* property;
  std::uint32_t fallback;
  bool flag;
};

constexpr SerialValue kSerialValues[] = {
    {L"SerByteSize", L"ByteSize", 8, false},
    {L"SerBaudRate", L"BaudRate", 115200, false},
    {L"SerRtsCts", L"fOutxCtsFlow", 0, true},
};

// The stored values of one address read back, by property.
class StoredAddress {
 public:
  StoredAddress(const pellard::ustring& path, IPortAddr::EPortType type) {
    for (const auto& row : kAddressValues) {
      if (row.type != type) continue;
      pellard::ustring text;
      if (row.secret) {
        pellard::RegGetProtectedValue(HKEY_CURRENT_USER, path, row.value, text);
      } else {
        pellard::RegGetValue(HKEY_CURRENT_USER, path, row.value, text);
      }
      m_values.push_back({row.property, text});
    }
  }
  const pellard::ustring& operator[](std::wstring_view property) const {
    for (const auto& [name, text] : m_values) {
      if (name == property) return text;
    }
    return m_empty;
  }

 private:
  std::vector<std::pair<std::wstring_view, pellard::ustring>> m_values;
  pellard::ustring m_empty;
};

std::shared_ptr<const IPortAddr> RebuildAddress(const pellard::ustring& path, IPortAddr::EPortType transport) {
  switch (transport) {
    case IPortAddr::Bluetooth: {
      const StoredAddress a(path, IPortAddr::Bluetooth);
      return IPortAddr::CreateInstance_BluetoothClassic(a[L"PhysicalName"], 0, a[L"FriendlyName"],
                                                         a[L"Password"].c_str(), 0, 0);
    }
    case IPortAddr::TCP:
    case IPortAddr::UDP: {
      const StoredAddress a(path, transport);
      const auto factory = transport == IPortAddr::TCP ? &IPortAddr::CreateInstance_TCP : &IPortAddr::CreateInstance_UDP;
      return factory(a[L"PhysicalName"], a[L"Service"], a[L"FriendlyName"], a[L"Password"], a[L"Adapter"]);
    }
    default: {
      // USB and Bluetooth LE devices are not read back: the serial device stands in.
      const StoredAddress a(path, IPortAddr::Serial);
      return IPortAddr::CreateInstance_Serial(a[L"PhysicalName"], a[L"FriendlyName"]);
    }
  }
}

}  // namespace

CPortRegistry::CPortRegistry(const wchar_t* context) {
  pellard::RegGetDefaultKeyName(nullptr, nullptr, L"Connect", m_strRegistryPath);
  if (context) m_strRegistryPath += pellard::ustring(L"\\") + context;
  std::uint32_t transport = 0, ttr = 0, port = corvel::zqv::DEV_SER_A;
  pellard::RegGetValue(HKEY_CURRENT_USER, m_strRegistryPath, kTransport, transport, 0);
  pellard::RegGetValue(HKEY_CURRENT_USER, m_strRegistryPath, kTTR, ttr, 0);
  pellard::RegGetValue(HKEY_CURRENT_USER, m_strRegistryPath, kRPort, port, corvel::zqv::DEV_SER_A);
  m_eTransport = static_cast<IPortAddr::EPortType>(transport);
  m_bTTR = ttr != 0;
  m_eTTRPort = static_cast<corvel::zqv::EDev>(port);
}

CPortRegistry::~CPortRegistry() {
  try {
    const auto found = m_addrs.find(m_eTransport);
    if (found != m_addrs.end() && found->second) WriteAddress(*found->second);
  } catch (...) {
    // A destructor must not throw; what was written stays written.
  }
  pellard::RegWriteValue(HKEY_CURRENT_USER, m_strRegistryPath, kTTR, std::uint32_t{m_bTTR ? 1u : 0u});
  pellard::RegWriteValue(HKEY_CURRENT_USER, m_strRegistryPath, kRPort, static_cast<std::uint32_t>(m_eTTRPort));
}

void CPortRegistry::WriteAddress(const IPortAddr& addr) const {
  const IPortAddr::EPortType type = addr.GetType();
  pellard::RegWriteValue(HKEY_CURRENT_USER, m_strRegistryPath, kTransport, static_cast<std::uint32_t>(type));
  for (const auto& row : kAddressValues) {
    if (row.type != type) continue;
    try {
      pellard::Variant v = addr.GetProperty(row.property);
      pellard::ustring text;
      if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, v, 0) && v.vt() == pellard::VT_BSTR)
        text = v.bstrVal();
      if (row.secret) {
        pellard::RegWriteProtectedValue(HKEY_CURRENT_USER, m_strRegistryPath, row.value, text);
      } else {
        pellard::RegWriteValue(HKEY_CURRENT_USER, m_strRegistryPath, row.value, std::wstring_view(text));
      }
    } catch (...) {
      // A property that cannot be read is left as stored; the others are still written.
    }
  }
}

void CPortRegistry::RegWritePortAddr(const std::shared_ptr<const IPortAddr>& addr) {
  if (addr) m_addrs[addr->GetType()] = addr;
}

IPortAddr::EPortType CPortRegistry::RegGetPortAddr(std::shared_ptr<const IPortAddr>& addr) {
  const auto found = m_addrs.find(m_eTransport);
  if (found != m_addrs.end()) {
    addr = found->second;
    return m_eTransport;
  }
  addr.reset();
  addr = RebuildAddress(m_strRegistryPath, m_eTransport);
  if (addr) m_addrs[m_eTransport] = addr;
  return m_eTransport;
}

pellard::ustring CPortRegistry::GetFullSectionPath2SerialDevice(const std::shared_ptr<const IPortAddr>& addr) const {
  const pellard::ustring physical = addr->GetPhysicalName();
  pellard::ustring name;
  for (wchar_t c : physical) {
    if (c != L'\\' && c != L'/' && c != L'.') name += c;
  }
  if (addr->GetType() != IPortAddr::Serial) return m_strRegistryPath;
  return pellard::ustring::format(L"%ls\\Serial\\%ls", m_strRegistryPath.c_str(), name.c_str());
}

void CPortRegistry::RegWriteSerialPortSettings(const std::shared_ptr<const IPortAddr>& addr,
                                               const std::shared_ptr<corvel::IPropertySet>& settings) {
  if (!settings) return;
  const pellard::ustring key = GetFullSectionPath2SerialDevice(addr);
  for (const auto& row : kSerialValues) {
    const auto property = settings->GetItemById(row.property);
    if (!property) continue;
    pellard::Variant v = property->GetValue();
    if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_INT, v, 0) || v.vt() != pellard::VT_INT) continue;
    const std::uint32_t value = row.flag ? (v.intVal() != 0 ? 1u : 0u) : static_cast<std::uint32_t>(v.intVal());
    pellard::RegWriteValue(HKEY_CURRENT_USER, key, row.value, value);
  }
}

void CPortRegistry::RegGetSerialPortSettings(const std::shared_ptr<const IPortAddr>& addr,
                                             std::shared_ptr<corvel::IPropertySet>& settings) {
  if (!settings) return;
  const pellard::ustring key = GetFullSectionPath2SerialDevice(addr);
  for (const auto& row : kSerialValues) {
    std::uint32_t value = row.fallback;
    pellard::RegGetValue(HKEY_CURRENT_USER, key, row.value, value, row.fallback);
    settings->SetValueById(row.property, pellard::Variant(value));
  }
}
