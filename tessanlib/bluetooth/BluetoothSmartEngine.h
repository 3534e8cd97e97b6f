// CBluetoothSmartEngine: the command session with the Bluetooth LE module that some receivers
// carry on one of their internal ports ("dev/ble/a" on the "Arvex Q7" and "Arvex Q5" families,
// serial D on "PLC6" and "Arvex Q3"). The module takes AT-style text lines; the session runs over
// the receiver's bridge (CModuleBridge). On the "Arvex Q3" family the module's port is set to
// 115200 baud with RTS/CTS before its settings are saved, so those two stay after the session.
//
// A reply is complete once "OK\r\n" has come (the reply is the text before it); an "ERROR=" line
// with no "OK\r\n" is an error reply, its text running to the line end. Quiet commands neither
// raise on an error reply nor on a time-out: they wait their full time for an "OK" and return the
// error text (or nothing). Others raise pellard::CCommException (the command, the error text,
// device "BLE") or pellard::CWinException 1460.
//
// Open puts the module into command mode: up to five tries of the escape ("+++" framed by
// pauses, then a bare line end) and the identity probe "ATI PID", whose answer must be "BLE" in
// double quotes in any letter case. A module that never answers closes the session and raises 55.
// Names, PINs and identity texts are written in double quotes: one that holds a double quote, a
// comma or a line end is refused with 87 before anything is sent.
//
// Thread safety: one thread at a time (the window's worker or the firmware wizard's); Cancel of
// the bridge from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/bluetooth/ModuleBridge.h"

namespace tessanlib::bluetooth {

// One line of a module listing: KEY=VALUE.
struct ModuleSetting {
  pellard::ustring key;
  pellard::ustring value;
  bool operator==(const ModuleSetting&) const = default;
};

class CBluetoothSmartEngine {
 public:
  static constexpr std::uint32_t kReplyTimeoutMs = 5000;
  static constexpr std::uint32_t kEscapeTimeoutMs = 500;
  static constexpr std::uint32_t kEscapePauseMs = 200;
  static constexpr unsigned kAttempts = 5;

  // Raises 50 for a receiver that carries no module the engine knows.
  explicit CBluetoothSmartEngine(std::shared_ptr<corvel::IReceiver> receiver);
  // Closes; never throws.
  virtual ~CBluetoothSmartEngine();
  CBluetoothSmartEngine(const CBluetoothSmartEngine&) = delete;
  CBluetoothSmartEngine& operator=(const CBluetoothSmartEngine&) = delete;

  corvel::zqv::EDev GetModulePort() const { return m_port; }
  // The module's port for the receiver's model; DEV_NULL when it has none (or cannot be asked).
  static corvel::zqv::EDev FindModulePort(corvel::CZqvReceiverMate& mate);

  // Closes a running session, then opens one; raises 55 when the module does not answer.
  void Open();
  // Back to data mode ("ATO", errors ignored), then as CModuleBridge::Close; nothing without a
  // session (true).
  bool Close();
  bool IsOpen() const { return m_bridge.IsOpen(); }
  CModuleBridge& Bridge() { return m_bridge; }

  void SendCommand(std::wstring_view command, pellard::ustring& reply, bool quiet, std::uint32_t timeoutMs);
  bool EnterCommandMode(bool escapeFirst);

  void BootInit();
  void SetRadio(bool on);
  void SetPin(std::wstring_view pin);
  void SetFriendlyName(std::wstring_view name);
  void SetPersonalization(const std::uint8_t* bytes, std::size_t count);
  void SetHardwareId(std::wstring_view text);
  void SetSerialNumber(std::wstring_view text);
  void SetModelId(std::wstring_view text);
  void SetVendorId(std::wstring_view text);

  void GetIdentification(std::vector<ModuleSetting>& out);
  void GetSettings(std::vector<ModuleSetting>& out);
  static void ParseReply(std::wstring_view reply, std::vector<ModuleSetting>& out);

 private:
  void Set(std::wstring_view command);
  // "<head> \"<text>\"\r\n" once the text passed the check.
  void SetQuoted(std::wstring_view head, std::wstring_view text);

  std::shared_ptr<corvel::IReceiver> m_receiver;
  CModuleBridge m_bridge;
  corvel::zqv::EDev m_port = corvel::zqv::DEV_NULL;
  bool m_commandMode = false;
};

}  // namespace tessanlib::bluetooth
