// Port addresses, Bluetooth address texts and the class-of-device texts.
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "corvel/IPortAddr.h"
#include "corvelport/portcore.h"
#include "pellard/exception.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace corvel {

namespace {

using pellard::Variant;

// Secrets are readable by name but are not part of the settings set, so that a set written to a
// log or a file never carries them.
bool IsSecret(std::wstring_view name) {
  return name == L"Password";
}

std::shared_ptr<IPropertySet> SettingsOf(const IPortAddr& address, std::span<const wchar_t* const> names) {
  auto set = std::make_shared<CPropertySet>();
  for (const wchar_t* name : names) {
    if (IsSecret(name)) continue;
    Variant v = address.GetProperty(name);
    if (v.isEmpty()) continue;
    set->Add(std::make_shared<CProperty>(name, CProperty::ACCESS_READ_ONLY, v.vt(), 0, 0, v));
  }
  return set;
}

constexpr const wchar_t* kAllNames[] = {L"PhysicalName", L"FriendlyName", L"ClassOfDevice", L"Service",
                                        L"Password",     L"RSSI",         L"SignalQuality", L"Adapter"};

class CPortAddress final : public IPortAddr {
 public:
  CPortAddress(EPortType type, std::vector<std::pair<pellard::ustring, Variant>> properties)
      : m_type(type), m_properties(std::move(properties)) {}

  EPortType GetType() const override { return m_type; }
  std::shared_ptr<IPropertySet> GetSettings() const override { return SettingsOf(*this, kAllNames); }
  pellard::ustring GetName(unsigned kind) const override {
    return kind == NAME_DEVICE ? GetPhysicalName() : GetFriendlyName();
  }
  Variant GetProperty(std::wstring_view name) const override {
    for (const auto& [key, value] : m_properties) {
      if (key == name) return value;
    }
    return {};
  }

 private:
  const EPortType m_type;
  const std::vector<std::pair<pellard::ustring, Variant>> m_properties;
};

pellard::ustring Trimmed(std::wstring_view s) {
  pellard::ustring t(s);
  t.trim(L" \t");
  return t;
}

std::shared_ptr<const IPortAddr> Network(IPortAddr::EPortType type, std::wstring_view address,
                                         std::wstring_view service, std::wstring_view friendly,
                                         std::wstring_view password, std::wstring_view adapter) {
  const pellard::ustring host = Trimmed(address);
  if (host.empty()) return {};
  return std::make_shared<CPortAddress>(
      type, std::vector<std::pair<pellard::ustring, Variant>>{{L"PhysicalName", Variant(host)},
                                                              {L"FriendlyName", Variant(friendly)},
                                                              {L"Service", Variant(Trimmed(service))},
                                                              {L"Password", Variant(password)},
                                                              {L"Adapter", Variant(Trimmed(adapter))}});
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// --- class of device ------------------------------------------------------------------------
struct Name {
  unsigned value;
  const wchar_t* text;
};

constexpr Name kMajors[] = {
    {0, L"Miscellaneous"}, {1, L"Computer"},   {2, L"Phone"},         {3, L"LAN/Network Access Point"},
    {4, L"Audio/Video"},   {5, L"Peripheral"}, {6, L"Imaging"},       {7, L"Wearable"},
    {8, L"Toy"},           {9, L"Health"},     {31, L"Uncategorized"}};
constexpr Name kComputer[] = {
    {0, L"Uncategorized"},   {1, L"Desktop Workstation"}, {2, L"Server-class Computer"}, {3, L"Laptop"},
    {4, L"Handheld PC/PDA"}, {5, L"Palm-size PC/PDA"},    {6, L"Wearable Computer"},     {7, L"Tablet"}};
constexpr Name kPhone[] = {{0, L"Uncategorized"},
                           {1, L"Cellular"},
                           {2, L"Cordless"},
                           {3, L"Smartphone"},
                           {4, L"Wired Modem or Voice Gateway"},
                           {5, L"Common ISDN Access"}};
constexpr Name kNetworkLoad[] = {
    {0, L"Fully Available"}, {1, L"1-17% Utilized"},  {2, L"17-33% Utilized"}, {3, L"33-50% Utilized"},
    {4, L"50-67% Utilized"}, {5, L"67-83% Utilized"}, {6, L"83-99% Utilized"}, {7, L"No Service Available"}};
constexpr Name kAudioVideo[] = {{0, L"Uncategorized"},
                                {1, L"Wearable Headset"},
                                {2, L"Hands-free Device"},
                                {4, L"Microphone"},
                                {5, L"Loudspeaker"},
                                {6, L"Headphones"},
                                {7, L"Portable Audio"},
                                {8, L"Car Audio"},
                                {9, L"Set-top Box"},
                                {10, L"HiFi Audio Device"},
                                {11, L"VCR"},
                                {12, L"Video Camera"},
                                {13, L"Camcorder"},
                                {14, L"Video Monitor"},
                                {15, L"Video Display and Loudspeaker"},
                                {16, L"Video Conferencing"},
                                {18, L"Gaming/Toy"}};
constexpr Name kPeripheralKind[] = {{0, L"Uncategorized"},    {1, L"Joystick"},
                                    {2, L"Gamepad"},          {3, L"Remote Control"},
                                    {4, L"Sensing Device"},   {5, L"Digitizer Tablet"},
                                    {6, L"Card Reader"},      {7, L"Digital Pen"},
                                    {8, L"Handheld Scanner"}, {9, L"Handheld Gestural Input Device"}};
constexpr Name kPeripheralInput[] = {
    {0, L""}, {1, L"Keyboard"}, {2, L"Pointing Device"}, {3, L"Combo Keyboard/Pointing Device"}};
constexpr Name kImagingBits[] = {{4, L"Display"}, {8, L"Camera"}, {16, L"Scanner"}, {32, L"Printer"}};
constexpr Name kWearable[] = {
    {1, L"Wristwatch"}, {2, L"Pager"}, {3, L"Jacket"}, {4, L"Helmet"}, {5, L"Glasses"}};
constexpr Name kToy[] = {
    {1, L"Robot"}, {2, L"Vehicle"}, {3, L"Doll/Action Figure"}, {4, L"Controller"}, {5, L"Game"}};
constexpr Name kHealth[] = {
    {1, L"Blood Pressure Monitor"}, {2, L"Thermometer"},         {3, L"Weighing Scale"},
    {4, L"Glucose Meter"},          {5, L"Pulse Oximeter"},      {6, L"Heart/Pulse Rate Monitor"},
    {7, L"Health Data Display"},    {8, L"Step Counter"},        {9, L"Body Composition Analyzer"},
    {10, L"Peak Flow Monitor"},     {11, L"Medication Monitor"}, {12, L"Knee Prosthesis"},
    {13, L"Ankle Prosthesis"}};
// Service class bits of the class of device.
constexpr Name kServices[] = {{13, L"Limited Discoverable Mode"},
                              {16, L"Positioning"},
                              {17, L"Networking"},
                              {18, L"Rendering"},
                              {19, L"Capturing"},
                              {20, L"Object Transfer"},
                              {21, L"Audio"},
                              {22, L"Telephony"},
                              {23, L"Information"}};

template <std::size_t N>
pellard::ustring AddressLookup(const Name (&table)[N], unsigned value) {
  for (const Name& n : table) {
    if (n.value == value) return n.text;
  }
  return pellard::ustring::format(L"Unknown (%u)", value);
}

pellard::ustring MinorText(unsigned major, unsigned minor) {
  switch (major) {
    case 1:
      return AddressLookup(kComputer, minor);
    case 2:
      return AddressLookup(kPhone, minor);
    case 3:
      return AddressLookup(kNetworkLoad, (minor >> 3) & 0x7);
    case 4:
      return AddressLookup(kAudioVideo, minor);
    case 5: {
      pellard::ustring input = AddressLookup(kPeripheralInput, (minor >> 4) & 0x3);
      pellard::ustring kind = AddressLookup(kPeripheralKind, minor & 0xF);
      return input.empty() ? kind : input + L", " + kind;
    }
    case 6: {
      pellard::ustring text;
      for (const Name& n : kImagingBits) {
        if (minor & n.value) text += (text.empty() ? L"" : L", ") + pellard::ustring(n.text);
      }
      return text.empty() ? pellard::ustring(L"Uncategorized") : text;
    }
    case 7:
      return AddressLookup(kWearable, minor);
    case 8:
      return AddressLookup(kToy, minor);
    case 9:
      return AddressLookup(kHealth, minor);
    default:
      return minor == 0 ? pellard::ustring(L"Uncategorized")
                        : pellard::ustring::format(L"Unknown (%u)", minor);
  }
}

}  // namespace

std::shared_ptr<const IPortAddr> IPortAddr::CreateInstance_Serial(std::wstring_view physical,
                                                                  std::wstring_view friendly) {
  return CreateInstance(Serial, physical, friendly);
}

std::shared_ptr<const IPortAddr> IPortAddr::CreateInstance(EPortType type, std::wstring_view physical,
                                                           std::wstring_view friendly) {
  const pellard::ustring name = Trimmed(physical);
  if (name.empty()) return {};
  return std::make_shared<CPortAddress>(
      type, std::vector<std::pair<pellard::ustring, Variant>>{{L"PhysicalName", Variant(name)},
                                                              {L"FriendlyName", Variant(friendly)}});
}

std::shared_ptr<const IPortAddr> IPortAddr::CreateInstance_BluetoothClassic(
    std::wstring_view address, std::uint32_t classOfDevice, std::wstring_view friendly, const wchar_t* pin,
    std::int32_t rssi, std::uint32_t quality) {
  if (Trimmed(address).empty()) return {};
  const std::uint64_t device = CBluetoothPortAddr::Str2BluetoothAddr(address);
  return CBluetoothPortAddr::CreateInstance(device, classOfDevice, friendly, pin, rssi, quality);
}

std::shared_ptr<const IPortAddr> IPortAddr::CreateInstance_TCP(std::wstring_view address,
                                                               std::wstring_view service,
                                                               std::wstring_view friendly,
                                                               std::wstring_view password,
                                                               std::wstring_view adapter) {
  return Network(TCP, address, service, friendly, password, adapter);
}

std::shared_ptr<const IPortAddr> IPortAddr::CreateInstance_UDP(std::wstring_view address,
                                                               std::wstring_view service,
                                                               std::wstring_view friendly,
                                                               std::wstring_view password,
                                                               std::wstring_view adapter) {
  return Network(UDP, address, service, friendly, password, adapter);
}

void IPortAddr::TranslateCOD(std::uint32_t classOfDevice, pellard::ustring& major, pellard::ustring& minor,
                             pellard::ustring& services) {
  const unsigned majorClass = (classOfDevice >> 8) & 0x1F;
  const unsigned minorClass = (classOfDevice >> 2) & 0x3F;
  major = AddressLookup(kMajors, majorClass);
  minor = MinorText(majorClass, minorClass);
  services.clear();
  for (const Name& n : kServices) {
    if (classOfDevice & (1u << n.value)) {
      if (!services.empty()) services += L";";
      services += n.text;
    }
  }
}

// --- CBluetoothPortAddr ---------------------------------------------------------------------------

CBluetoothPortAddr::CBluetoothPortAddr(std::uint64_t address, std::uint32_t classOfDevice,
                                       std::wstring_view name, const wchar_t* secondText, std::int32_t rssi,
                                       std::uint32_t quality)
    : m_address(address & 0xFFFFFFFFFFFFull),
      m_classOfDevice(classOfDevice),
      m_name(name),
      m_pin(secondText ? secondText : L""),
      m_hasPin(secondText != nullptr),
      m_rssi(rssi),
      m_quality(quality) {}

std::shared_ptr<const IPortAddr> CBluetoothPortAddr::CreateInstance(
    std::uint64_t address, std::uint32_t classOfDevice, std::wstring_view name, const wchar_t* secondText,
    std::int32_t rssi, std::uint32_t quality) {
  return std::make_shared<CBluetoothPortAddr>(address, classOfDevice, name, secondText, rssi, quality);
}

std::uint64_t CBluetoothPortAddr::Str2BluetoothAddr(std::wstring_view text) {
  const pellard::ustring t = Trimmed(text);
  if (t.empty()) return 0;
  auto refuse = [&]() -> std::uint64_t {
    throw pellard::CWinException(PELLARD_HERE, detail::kPortCategory, 87,
                                 L"\"" + t + L"\" is not a Bluetooth address");
  };
  const bool colons = t.size() == 17;
  if (!colons && t.size() != 12) return refuse();
  std::uint64_t value = 0;
  std::size_t digits = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (colons && i % 3 == 2) {
      if (t[i] != L':') return refuse();
      continue;
    }
    const int d = HexDigit(t[i]);
    if (d < 0) return refuse();
    value = value << 4 | static_cast<std::uint64_t>(d);
    ++digits;
  }
  if (digits != 12) return refuse();
  return value;
}

pellard::ustring CBluetoothPortAddr::BluetoothAddr2Str(std::uint64_t address) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  pellard::ustring text;
  for (int i = 5; i >= 0; --i) {
    const unsigned byte = static_cast<unsigned>((address >> (8 * i)) & 0xFF);
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
    if (i > 0) text += L':';
  }
  return text;
}

std::shared_ptr<IPropertySet> CBluetoothPortAddr::GetSettings() const {
  return SettingsOf(*this, kAllNames);
}

pellard::ustring CBluetoothPortAddr::GetName(unsigned kind) const {
  return kind == NAME_DEVICE ? BluetoothAddr2Str(m_address) : m_name;
}

pellard::Variant CBluetoothPortAddr::GetProperty(std::wstring_view name) const {
  if (name == L"PhysicalName") return Variant(BluetoothAddr2Str(m_address));
  if (name == L"FriendlyName") return Variant(m_name);
  if (name == L"ClassOfDevice") return Variant(m_classOfDevice);
  if (name == L"Password") return m_hasPin ? Variant(m_pin) : Variant();
  if (name == L"RSSI") return Variant(m_rssi);
  if (name == L"SignalQuality") return Variant(m_quality);
  return {};
}

}  // namespace corvel
