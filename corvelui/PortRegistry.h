// CPortRegistry: how the handheld was last connected in one connection context ("Terminal",
// "Receiver", "Modem", "Pyrelo", or a context of the caller's): the transport, the device last
// chosen for each transport, whether the link goes through a receiver port and which, and per
// serial device the serial settings that worked.
//
// The context lives under the program's "Connect" key, one subkey per context. An instance reads
// the context once when built and writes it back when destroyed (every copy writes); in between
// transport, pass-through and addresses live in memory. Only the address of the transport current
// at destruction is written, and "Transport" only with it. The serial settings are the exception:
// they are read and written at once, under "<context>\Serial\<device>" for a serial address and
// under the context key for any other. PINs and passwords are kept protected; a plain value left
// by an older version still reads.
//
// Errors: registry reads and writes never raise (a missing value takes its default). The address
// factories, address property reads and the property sets may raise from RegGetPortAddr and the
// serial-settings operations; the destructor catches everything and writes what it could.
//
// Thread safety: none; the UI thread. Several instances on one context may exist at once; the last
// destroyed wins for the values it writes.
#pragma once

#include <map>
#include <memory>

#include "corvel/IPortAddr.h"
#include "corvel/IPropertySet.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"

class CPortRegistry {
 public:
  // A null context uses the "Connect" key itself.
  explicit CPortRegistry(const wchar_t* context);
  CPortRegistry(const CPortRegistry& other) = default;
  CPortRegistry& operator=(const CPortRegistry& other) = default;
  virtual ~CPortRegistry();

  pellard::ustring GetRegistryPath() const { return m_strRegistryPath; }

  corvel::IPortAddr::EPortType GetTransport() const { return m_eTransport; }
  void SetTransport(corvel::IPortAddr::EPortType transport) { m_eTransport = transport; }
  bool IsTTREnabled() const { return m_bTTR; }
  void EnableTTR(bool enable) { m_bTTR = enable; }
  corvel::zqv::EDev GetTTRPort() const { return m_eTTRPort; }
  void SetTTRPort(corvel::zqv::EDev port) { m_eTTRPort = port; }

  // Remembers a non-empty address for its own transport (in memory only).
  void RegWritePortAddr(const std::shared_ptr<const corvel::IPortAddr>& addr);
  // The address of the current transport, remembered or rebuilt from the registry (empty when
  // none is stored); returns the current transport.
  corvel::IPortAddr::EPortType RegGetPortAddr(std::shared_ptr<const corvel::IPortAddr>& addr);

  // "ByteSize", "BaudRate" and "fOutxCtsFlow" of the device, written or read at once. A property
  // the set lacks (or cannot give as a number) is not written.
  void RegWriteSerialPortSettings(const std::shared_ptr<const corvel::IPortAddr>& addr,
                                  const std::shared_ptr<corvel::IPropertySet>& settings);
  void RegGetSerialPortSettings(const std::shared_ptr<const corvel::IPortAddr>& addr,
                                std::shared_ptr<corvel::IPropertySet>& settings);

 private:
  pellard::ustring GetFullSectionPath2SerialDevice(const std::shared_ptr<const corvel::IPortAddr>& addr) const;
  void WriteAddress(const corvel::IPortAddr& addr) const;

  pellard::ustring m_strRegistryPath;
  corvel::IPortAddr::EPortType m_eTransport = corvel::IPortAddr::Serial;
  bool m_bTTR = false;
  corvel::zqv::EDev m_eTTRPort = corvel::zqv::DEV_SER_A;
  std::map<corvel::IPortAddr::EPortType, std::shared_ptr<const corvel::IPortAddr>> m_addrs;
};
