// Port addresses: which device a port connects to, over which transport.
//
// An address is an immutable value: a transport type and named properties read as VARIANTs
// (empty when the address has no such property). The names:
//   "PhysicalName"   the device path, Bluetooth address text or host name (all types)
//   "FriendlyName"   a name to show (all types; may be empty)
//   "ClassOfDevice"  Bluetooth class of device (VT_UI4)
//   "Service"        TCP/UDP port number or service name; for Bluetooth the RFCOMM channel
//   "Password"       TCP/UDP password or Bluetooth PIN. Kept and handed back, never sent on the
//                    link and never part of a message text.
//   "RSSI"           signal strength in dBm (VT_I4), "SignalQuality" in percent (VT_UI4)
//   "Adapter"        TCP/UDP: the local address or interface to bind to
//
// Thread safety: addresses are immutable after construction; share them freely between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "corvel/IPropertySet.h"
#include "pellard/ustring.h"
#include "pellard/variant.h"

namespace corvel {

class IPortAddr {
 public:
  enum EPortType : std::int32_t {
    Serial = 0,
    Bluetooth = 1,
    USB = 2,
    TCP = 3,
    BluetoothSmart = 4,
    UDP = 5,
  };
  // What GetName gives.
  enum ENameKind : unsigned {
    NAME_FRIENDLY = 0,
    NAME_DEVICE = 1,  // the name the port opens (its "PhysicalName")
  };

  virtual ~IPortAddr() = default;
  virtual EPortType GetType() const = 0;
  // Every property of the address as a new set (ids as above, in that order).
  virtual std::shared_ptr<IPropertySet> GetSettings() const = 0;
  virtual pellard::ustring GetName(unsigned kind) const = 0;
  // One named property; VT_EMPTY when the address has none.
  virtual pellard::Variant GetProperty(std::wstring_view name) const = 0;

  // Typed readers of the properties (an absent one reads as empty text or 0).
  pellard::ustring GetPhysicalName() const { return Text(L"PhysicalName"); }
  pellard::ustring GetFriendlyName() const { return Text(L"FriendlyName"); }
  std::uint32_t GetClassOfDevice() const { return static_cast<std::uint32_t>(Number(L"ClassOfDevice")); }
  pellard::ustring GetService() const { return Text(L"Service"); }
  pellard::ustring GetPassword() const { return Text(L"Password"); }
  std::int32_t GetRSSI() const { return static_cast<std::int32_t>(Number(L"RSSI")); }
  std::uint32_t GetSignalQuality() const { return static_cast<std::uint32_t>(Number(L"SignalQuality")); }
  pellard::ustring GetAdapter() const { return Text(L"Adapter"); }

  // Factories. Each gives an empty pointer when the address text is empty.
  // A serial device: a device path ("/dev/ttyUSB0", a /dev/serial/by-id link, a pty) or a
  // "\\.\COMn" name (see corvelport/portname.h for how names resolve).
  static std::shared_ptr<const IPortAddr> CreateInstance_Serial(std::wstring_view physical,
                                                                std::wstring_view friendly = {});
  // A Bluetooth device by its address text ("00:11:22:AA:BB:CC"; see CBluetoothPortAddr). A null
  // pin means none. A malformed address raises CWinException 87.
  static std::shared_ptr<const IPortAddr> CreateInstance_BluetoothClassic(
      std::wstring_view address, std::uint32_t classOfDevice, std::wstring_view friendly, const wchar_t* pin,
      std::int32_t rssi, std::uint32_t quality);
  static std::shared_ptr<const IPortAddr> CreateInstance_TCP(std::wstring_view address,
                                                             std::wstring_view service,
                                                             std::wstring_view friendly = {},
                                                             std::wstring_view password = {},
                                                             std::wstring_view adapter = {});
  static std::shared_ptr<const IPortAddr> CreateInstance_UDP(std::wstring_view address,
                                                             std::wstring_view service,
                                                             std::wstring_view friendly = {},
                                                             std::wstring_view password = {},
                                                             std::wstring_view adapter = {});
  // Addresses of the other types (USB and Bluetooth LE devices found by locators).
  static std::shared_ptr<const IPortAddr> CreateInstance(EPortType type, std::wstring_view physical,
                                                         std::wstring_view friendly = {});

  // The major, minor and service class texts of a Bluetooth class of device; services are joined
  // by ";". major = (cod >> 8) & 0x1F, minor = (cod >> 2) & 0x3F.
  static void TranslateCOD(std::uint32_t classOfDevice, pellard::ustring& major, pellard::ustring& minor,
                           pellard::ustring& services);

 private:
  pellard::ustring Text(std::wstring_view name) const {
    pellard::Variant v = GetProperty(name);
    if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, v, 0) ||
        v.vt() != pellard::VT_BSTR) {
      return {};
    }
    return v.bstrVal();
  }
  std::int64_t Number(std::wstring_view name) const {
    pellard::Variant v = GetProperty(name);
    if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I8, v, 0) || v.vt() != pellard::VT_I8)
      return 0;
    return v.llVal();
  }
};

using IPortAddrPtr = std::shared_ptr<const IPortAddr>;

// A Bluetooth classic device address with its class of device, name, PIN and signal values.
// The 48-bit device address is held in the low bits of a 64-bit number. Its text is the form the
// receiver stores in "bt/client/addr": six upper-case hex pairs joined by ":".
//
// Thread safety: immutable; see IPortAddr.
class CBluetoothPortAddr : public IPortAddr {
 public:
  CBluetoothPortAddr(std::uint64_t address, std::uint32_t classOfDevice, std::wstring_view name,
                     const wchar_t* secondText, std::int32_t rssi, std::uint32_t quality);
  CBluetoothPortAddr(const CBluetoothPortAddr&) = default;
  CBluetoothPortAddr& operator=(const CBluetoothPortAddr&) = default;
  ~CBluetoothPortAddr() override = default;

  // secondText is the PIN (null: none).
  static std::shared_ptr<const IPortAddr> CreateInstance(std::uint64_t address, std::uint32_t classOfDevice,
                                                         std::wstring_view name, const wchar_t* secondText,
                                                         std::int32_t rssi, std::uint32_t quality);
  // Reads "XX:XX:XX:XX:XX:XX" in either letter case, also without the colons; blanks around the
  // text are ignored. An empty text gives 0; anything else raises CWinException 87.
  static std::uint64_t Str2BluetoothAddr(std::wstring_view text);
  // "00:11:22:AA:BB:CC" (bits above 48 are ignored).
  static pellard::ustring BluetoothAddr2Str(std::uint64_t address);

  std::uint64_t GetAddress() const { return m_address; }

  EPortType GetType() const override { return Bluetooth; }
  std::shared_ptr<IPropertySet> GetSettings() const override;
  pellard::ustring GetName(unsigned kind) const override;
  pellard::Variant GetProperty(std::wstring_view name) const override;

 private:
  std::uint64_t m_address;
  std::uint32_t m_classOfDevice;
  pellard::ustring m_name;
  pellard::ustring m_pin;
  bool m_hasPin;
  std::int32_t m_rssi;
  std::uint32_t m_quality;
};

}  // namespace corvel
