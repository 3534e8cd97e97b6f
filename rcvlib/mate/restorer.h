// CSettingsRestorer: saves the settings of up to two receiver ports and gives them back when it
// goes, so that an operation that reconfigures ports (a pass-through, a detection behind a port)
// leaves the receiver as it found it.
//
// Saving a port (in this order): the receiver model, the port's echo target, dup target,
// end-of-file marker, input mode, echo wrap and message outputs, and on "ARVEX_Q4" and "PLS3"
// receivers the UHF then the cellular power state. The serial ports 100 to 103 also save rate,
// RTS/CTS, stop bits, parity and data bits. A pellard::CStdException while saving the base
// settings drops that port; one in the serial part ends the serial part (the values read before
// it are restored); one while reading the power states leaves them out.
//
// Restoring, while the restore flag is set: the entries in reverse order of saving, every entry
// tried (so the port saved first, usually the terminal port, comes back last). Inside an entry the
// serial settings first, in the order above, the first exception ending them; then echo, dup,
// end-of-file marker, input mode, echo wrap and the message outputs, then the power states that
// were read, each setting tried on its own. Every exception is swallowed.
//
// Two more forms share the name: CSettingsRestorer<IPort> keeps a copy of a handheld port's
// settings and writes it back; CSettingsRestorer<IReceiver> records whether a receiver is open
// and suspended and brings it back to that state (opened with an empty description and default
// init parameters, or closed; then suspended or resumed). Both do so only while their restore flag
// is set and swallow every pellard::CStdException of the restoring.
//
// Thread safety: a restorer belongs to the thread that made it (it sends through the mate, which
// is itself thread-safe); hand it on as a whole or not at all.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "corvel/IPort.h"
#include "corvel/IPropertySet.h"
#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/schedule.h"

namespace corvel {

template <class Mate>
class CSettingsRestorer;

// Thread safety: as the file comment says.
template <>
class CSettingsRestorer<CZqvReceiverMate> {
 public:
  using MatePtr = std::shared_ptr<CZqvReceiverMate>;

  // The saved settings of one port; restores them when destroyed with the restore flag set.
  // Thread safety: one owner thread.
  class CPortSettings {
   public:
    // Raises what reading the base settings raises.
    CPortSettings(MatePtr mate, zqv::EDev port);
    virtual ~CPortSettings();
    CPortSettings(const CPortSettings&) = delete;
    CPortSettings& operator=(const CPortSettings&) = delete;

    zqv::EDev GetPort() const { return m_port; }
    bool GetRestore() const { return m_restore; }
    void SetRestore(bool restore) { m_restore = restore; }

   protected:
    MatePtr m_mate;
    const zqv::EDev m_port;
    bool m_restore = true;

   private:
    void RestoreBase() noexcept;

    pellard::ustring m_model;
    zqv::EDev m_echo = zqv::DEV_NULL;
    zqv::EDev m_dup = zqv::DEV_NULL;
    pellard::ustring m_eoff;
    zqv::IMode::EIMode m_imode = zqv::IMode::none;
    bool m_ewrap = false;
    std::vector<zqv::MSG> m_messages;
    std::optional<bool> m_uhfPower;
    std::optional<bool> m_cellPower;
  };

  // A serial port: the base settings and the serial frame. Thread safety: one owner thread.
  class CSerialPortSettings : public CPortSettings {
   public:
    CSerialPortSettings(MatePtr mate, zqv::EDev port);
    ~CSerialPortSettings() override;

   private:
    void RestoreSerial() noexcept;

    std::optional<zqv::EBaudRate> m_rate;
    std::optional<bool> m_rtscts;
    std::optional<zqv::EStopBits> m_stops;
    std::optional<zqv::EParity> m_parity;
    std::optional<zqv::EByteSize> m_bits;
  };

  // Saves first, then second (1: the terminal port "cur/term").
  CSettingsRestorer(MatePtr mate, zqv::EDev first, zqv::EDev second);
  ~CSettingsRestorer();
  CSettingsRestorer(const CSettingsRestorer&) = delete;
  CSettingsRestorer& operator=(const CSettingsRestorer&) = delete;

  // Clearing the flag keeps every entry from restoring.
  void SetRestore(bool restore);
  bool GetRestore() const { return m_restore; }
  // The ports saved, in saving order.
  std::vector<zqv::EDev> GetSavedPorts() const;

 private:
  bool m_restore = true;
  std::vector<std::unique_ptr<CPortSettings>> m_entries;
};

using CZqvSettingsRestorer = CSettingsRestorer<CZqvReceiverMate>;

// A handheld port's settings. Thread safety: one owner thread.
template <>
class CSettingsRestorer<IPort> {
 public:
  // An empty port, or one without settings, restores nothing.
  explicit CSettingsRestorer(std::shared_ptr<IPort> port);
  ~CSettingsRestorer();
  CSettingsRestorer(const CSettingsRestorer&) = delete;
  CSettingsRestorer& operator=(const CSettingsRestorer&) = delete;
  void SetRestore(bool restore) { m_restore = restore; }
  bool GetRestore() const { return m_restore; }

 private:
  std::shared_ptr<IPort> m_port;
  std::shared_ptr<IPropertySet> m_copy;
  bool m_restore = true;
};

// A receiver's open and suspended state. Thread safety: one owner thread.
template <>
class CSettingsRestorer<IReceiver> {
 public:
  // port is kept for the callers that name one; the modem layer passes 0. An empty receiver
  // restores nothing.
  explicit CSettingsRestorer(std::shared_ptr<IReceiver> receiver, int port = 0);
  ~CSettingsRestorer();
  CSettingsRestorer(const CSettingsRestorer&) = delete;
  CSettingsRestorer& operator=(const CSettingsRestorer&) = delete;
  void SetRestore(bool restore) { m_restore = restore; }
  bool GetRestore() const { return m_restore; }
  bool WasOpen() const { return m_open; }
  bool WasSuspended() const { return m_suspended; }

 private:
  std::shared_ptr<IReceiver> m_receiver;
  bool m_open = false;
  bool m_suspended = false;
  bool m_restore = true;
};

}  // namespace corvel
