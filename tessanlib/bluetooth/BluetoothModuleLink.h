// CBluetoothModuleLink: the session with a classic Bluetooth module wired to one of the
// receiver's serial ports, over the receiver's bridge (CModuleBridge). The module takes plain text
// lines: "ati" for its identification, "print,<key>" and "set,<key>,<value>" for its name
// (btname), PIN (btpin), authentication (btauthentic) and encryption (btencrypt). Opening sets the
// module's port to 115200 baud, quiet, and the terminal port's echo wrapping off, then probes the
// module with "ati" up to five times (one second each).
//
// A name or PIN goes into the module's command line as it is: one holding a comma, a double quote,
// a line end or another control character is refused with 87 before anything is sent.
//
// Errors: the bridge's (1460 time-out of a reply, 1223 cancelled), 87 for a refused text.
//
// Thread safety: as CModuleBridge; one thread at a time.
#pragma once

#include <memory>
#include <string_view>

#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/bluetooth/ModuleBridge.h"

namespace tessanlib::bluetooth {

class CBluetoothModuleLink {
 public:
  static constexpr unsigned kProbes = 5;
  static constexpr std::uint32_t kProbeTimeoutMs = 1000;
  static constexpr std::uint32_t kReplyTimeoutMs = 5000;

  explicit CBluetoothModuleLink(std::shared_ptr<corvel::IReceiver> receiver);
  // Ends an open session; a link that never tried one still sends "#OFF#" and resumes the
  // receiver, for a link an earlier run may have left.
  ~CBluetoothModuleLink();
  CBluetoothModuleLink(const CBluetoothModuleLink&) = delete;
  CBluetoothModuleLink& operator=(const CBluetoothModuleLink&) = delete;

  // True when the module answered a probe (the session stays open); false after the fifth silent
  // probe (the session closed, the ports restored). Other failures close and pass on.
  bool Open(corvel::zqv::EDev modulePort);
  // As CModuleBridge::Close.
  bool Close() { return m_bridge.Close(); }
  CModuleBridge& Bridge() { return m_bridge; }

  // Writes the command and returns what came between the start and the end marker (null: none).
  pellard::ustring Exchange(std::wstring_view command, const wchar_t* start, const wchar_t* end,
                            std::uint32_t timeoutMs);

  pellard::ustring GetIdentification();
  pellard::ustring GetName();
  // Empty for a module without a PIN ("NoPinSet").
  pellard::ustring GetPin();
  bool GetAuthentication();
  bool GetEncryption();
  void SetName(std::wstring_view name);
  void SetPin(std::wstring_view pin);
  void SetAuthentication(bool on);
  void SetEncryption(bool on);

 private:
  pellard::ustring Line(std::wstring_view command);
  void Write(std::wstring_view key, std::wstring_view value);

  CModuleBridge m_bridge;
  bool m_opened = false;  // a session was tried: the destructor ends only what is still open
};

}  // namespace tessanlib::bluetooth
