// CZqvReceiverMate: typed MIVO commands over one command session of a receiver.
//
// A mate sends one command at a time through its session and waits on the calling thread for the
// tagged reply, for its cancel event, or for the command's time-out. Each Execute builds one
// ISession::COMMAND: the text, the cache mode (0 never from the parameter cache, 1 when the
// receiver's cache is enabled, 2 always tried), the reply time-out (0: the mate's default, factor
// times the transfer time of 255 bytes at the port's rate plus 3000 ms), a keep time of 10000 ms,
// the flags (bit 0 checksum, bit 1 raw reply, bit 2 single-reply tag, bit 3 not re-sent) and a new
// notice. Results and errors of Execute:
//   reply          the reply text trimmed of spaces and of one pair of enclosing double quotes
//   error reply    pellard::CCommException (the command, the receiver's reply, device "Receiver")
//   time-out       pellard::CWinException 1460 whose text is the command (also for status 997)
//   cancel event   the session's CancelAll, then pellard::CWinException 1223
//   wait failure   pellard::CWinException 1359
//   other status   pellard::CWinException with that status (995: the receiver was closed)
// While a command waits the mate calls its session's CheckTimeouts each time the command's time-out
// passes, so a silent receiver ends the wait without relying on the I/O thread's periodic check.
// On the UI thread a command without a time-out ("forever") that does not pump waits at most
// Timeouts::kUiJoinMs and then ends with 1460.
//
// Flags of the mate: bit 0 (FLAG_PUMP) lets a command that waits on the UI thread run the window
// layer's pumping pause (painting and posted messages go on, input to the waiting window does
// not); without it, or off the UI thread, the wait never pumps.
//
// Parameters are rows of one table (rcvlib/mate/rows.h) read and written by GetValue/SetValue
// and the typed Get/Set over them; the named Get/Set members are one-line wrappers of rows.
//
// Thread safety: a mate may be used from several threads; its own lock guards its members and is
// never held while a command waits. Commands of one mate from several threads each wait for
// their own reply. Sequences of commands that must not interleave with other clients take the
// receiver's client lock (pellard::CLockerP<IReceiver>) around them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "corvel/IPropertySet.h"
#include "corvel/IReceiver.h"
#include "corvel/ISession.h"
#include "pellard/event.h"
#include "pellard/lock.h"
#include "pellard/systime.h"
#include "pellard/ustring.h"
#include "pellard/winconst.h"
#include "rcvlib/mate/rows.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/schedule.h"
#include "rcvlib/zqv/tables.h"

namespace corvel {

class CZqvReceiverMate : public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  enum EMateFlags : unsigned { FLAG_PUMP = 1 };
  static constexpr unsigned kDefaultFactor = 5;
  static constexpr std::uint32_t kKeepTimeMs = 10000;
  static constexpr std::uint32_t kDisableMessagesTimeoutMs = 20000;
  static constexpr std::uint32_t kLoadFirmwareTimeoutMs = 300000;
  static constexpr std::uint32_t kLoadFirmwareAsTimeoutMs = 10000;

  // AdjustHostPort's reports: the rate the host and the receiver switched to, and whether
  // hardware flow control was switched on at both ends by the probe. Both stay cleared otherwise.
  struct RATE_CHANGE {
    bool changed = false;
    std::uint32_t rate = 0;
  };
  struct FLOW_CHANGE {
    bool host = false;
    bool receiver = false;
  };

  // A command session on the receiver (default routing settings); CreateSession's errors leave the
  // constructor (1226: the I/O thread does not run). The forms without a cancel event use the
  // mate's own, which nothing outside sets; the pointer form takes its own for a null pointer.
  explicit CZqvReceiverMate(const std::shared_ptr<IReceiver>& receiver);
  CZqvReceiverMate(const std::shared_ptr<IReceiver>& receiver, unsigned flags, unsigned factor);
  CZqvReceiverMate(const std::shared_ptr<IReceiver>& receiver, pellard::CEvent& cancel, unsigned flags,
                   unsigned factor);
  CZqvReceiverMate(const std::shared_ptr<IReceiver>& receiver, pellard::CEvent* cancel, unsigned flags,
                   unsigned factor);
  // A mate over an existing command session (no new session), with its own cancel event.
  CZqvReceiverMate(const std::shared_ptr<ISession>& session, unsigned flags, unsigned factor);
  // Releases the session and the receiver; sends nothing.
  virtual ~CZqvReceiverMate();
  CZqvReceiverMate(const CZqvReceiverMate&) = delete;
  CZqvReceiverMate& operator=(const CZqvReceiverMate&) = delete;

  // --- the command path --------------------------------------------------------------------------
  // Stores the baud rate of the receiver's port; a receiver without a port raises 1359.
  void InitPortSpeed();
  unsigned GetPortSpeed() const;
  // The reply time-out a command with time-out 0 gets.
  std::uint32_t GetDefaultTimeout() const;

  pellard::ustring Execute(std::wstring_view command, int cacheMode, std::uint32_t timeout,
                           std::uint32_t flags);
  void Execute(pellard::ustring& reply, std::wstring_view command, int cacheMode, std::uint32_t timeout,
               std::uint32_t flags);
  // The executor behind Execute: text, cache mode, time-out, keep time and flags of the record
  // (its notice and id are the mate's own).
  pellard::ustring ExecuteCommand(const ISession::COMMAND& command);

  // The text and CR LF through the session's SendString (untagged, no checksum), then the cached
  // "*/echo" entries are dropped.
  void SendRaw(std::wstring_view text);
  void SendString(const pellard::ustring& text);
  IReceiver* GetReceiver() const;
  std::shared_ptr<ISession> GetSession() const;

  // Up to `attempts` times: the receiver's input purged (with purge), then the empty command with
  // the time-out. True at the first reply, false after the last attempt (at once for 0). Never
  // throws.
  bool Ping(std::uint32_t timeout, bool purge, unsigned attempts);

  // --- the parameter table -----------------------------------------------------------------------
  // "print,<path>" decoded as the row says; a row that cannot be read raises 87.
  mate::ParamValue GetValue(const mate::PARAM& row, const mate::ParamArg& arg = {});
  // "set,<path>,<value>"; the reply is dropped. A row that cannot be written raises 87.
  void SetValue(const mate::PARAM& row, const mate::ParamArg& arg, const mate::ParamValue& value);
  template <class T>
  T Get(const mate::PARAM& row, const mate::ParamArg& arg = {}) {
    return mate::FromParamValue<T>(GetValue(row, arg));
  }
  template <class T>
  void Set(const mate::PARAM& row, const mate::ParamArg& arg, const T& value) {
    SetValue(row, arg, mate::ToParamValue(value));
  }

  // --- identity ----------------------------------------------------------------------------------
  // The port the mate's commands arrive on; 0 when the reply names no port of the table.
  zqv::EDev GetTerminalPort() { return Get<zqv::EDev>(mate::P::TerminalPort); }
  // The model name: for the boards LumoX, KB24, KB31, KB32, KU41 and OEM1 the first word of a
  // two-word "rcv/sn", otherwise "rcv/model"; a trailing "_OEM" removed.
  pellard::ustring GetModel();
  void GetModel(pellard::ustring& out) { out = GetModel(); }
  // Whether the model is one of those (letter case ignored).
  bool IsModel(std::initializer_list<std::wstring_view> models);
  bool IsArvexQ4() { return IsModel({L"ARVEX_Q4", L"PLS3"}); }
  // "list,<path>" (cache mode 2; "/par/" in front of a path without a leading "/"): true on a
  // reply or an error reply whose text is "value missed" (letter case ignored, braced or bare),
  // false on anything else. Never throws.
  bool IsParameterPresent(std::wstring_view path);
  // Whether the receiver can output the message: "list,/msg/<name>" (cache mode 2) answered
  // without an error. False on an error reply, a time-out or any other failure, and without
  // sending for a name that would change the command (zqv::BreaksCommand); never throws.
  bool HasMessageSet(std::wstring_view name);
  pellard::ustring GetExtHardwareVersion() { return Get<pellard::ustring>(mate::P::ExtHardwareVersion); }
  pellard::ustring GetBoardVersion() { return Get<pellard::ustring>(mate::P::BoardVersion); }
  // True when GetExtHardwareVersion answers, false on pellard::CCommException.
  bool HasExtBoard();
  bool HasIcommLocal() { return IsParameterPresent(L"/dev/icomm_loc"); }
  // The board version cut before its first "_".
  pellard::ustring GetBoardId();
  void GetBoardId(pellard::ustring& out) { out = GetBoardId(); }
  // "rcv/sn": the second word of a two-word text, else the whole text.
  pellard::ustring GetSerialNumber();
  // Reads the terminal port, then "set,reset,yes" (flags 8): true on a reply, false on time-out.
  bool ResetReceiver();
  // Maintenance commands sent as ResetReceiver sends its own, each after one ping (1000 ms, input
  // purged) whose only use is to resynchronise the line: ClearNvram "init,/dev/nvm/a" (factory
  // reset), ResetParameters "init,/setup/", PowerOff "set,power,off", Sleep "set,/par/sleep,on".
  // True on a reply, false on a time-out; other errors propagate.
  bool ClearNvram() { return SendMaintenance(L"init,/dev/nvm/a", true); }
  bool ResetParameters() { return SendMaintenance(L"init,/setup/", true); }
  bool PowerOff() { return SendMaintenance(L"set,power,off", true); }
  bool Sleep() { return SendMaintenance(L"set,/par/sleep,on", true); }
  // The resets of the RTK engine ("set,pos/pd/reset,on") and of the Kelda heading engine
  // ("set,pos/hd/reset,on"), without a ping; every error propagates, a time-out too.
  void ResetRtk();
  void ResetHeading();

  // --- receiver files ----------------------------------------------------------------------------
  // Size of a receiver file (a relative name is taken under "/log/") and its time (zeroed first).
  // "/log/" and "/blk/" paths: print,"<path>"[:{qu}] giving {size,time}; others print,"<path>&size".
  // An error reply whose text contains "wrong 1st parameter" (braced or bare) gives -1 when
  // missingAsMinusOne is set.
  std::int64_t GetFileInfo(std::wstring_view name, pellard::SYSTEMTIME& time, bool missingAsMinusOne,
                           bool qualified = false);
  // remove,"<name>" with the name escaped; the reply is dropped.
  void RemoveFile(std::wstring_view name, std::uint32_t timeout = 0);
  // RemoveFile of the name made absolute under "/log/".
  void RemoveLogFile(std::wstring_view name);
  // fldi,"<file>" and fld,<selector>,"<file>" with the file made absolute under "/log/" and
  // escaped. A selector holding a character that would end or split the command (, ; " % @ or a
  // line end) raises 87.
  void LoadFirmwareFile(std::wstring_view file);
  void LoadFirmwareFileAs(std::wstring_view selector, std::wstring_view file);
  // put,"<file>":{a,b},<offset> and get,... with the file made absolute under "/log/" and escaped.
  void PutFile(std::wstring_view file, unsigned a, unsigned b, std::uint64_t offset);
  void GetFile(std::wstring_view file, unsigned a, unsigned b, std::uint64_t offset);

  // --- receiver ports ----------------------------------------------------------------------------
  void SetPortRate(zqv::EDev port, zqv::EBaudRate rate) { Set(mate::P::PortRate, port, rate); }
  zqv::CBaudRateWrapper GetPortRate(zqv::EDev port) {
    return Get<zqv::CBaudRateWrapper>(mate::P::PortRate, port);
  }
  void SetPortRtsCts(zqv::EDev port, bool on) { Set(mate::P::PortRtsCts, port, on); }
  bool GetPortRtsCts(zqv::EDev port) { return Get<bool>(mate::P::PortRtsCts, port); }
  void SetPortRts(zqv::EDev port, bool on) { Set(mate::P::PortRts, port, on); }
  void SetPortStops(zqv::EDev port, zqv::EStopBits stops) { Set(mate::P::PortStops, port, stops); }
  zqv::CStopBitsWrapper GetPortStops(zqv::EDev port) {
    return Get<zqv::CStopBitsWrapper>(mate::P::PortStops, port);
  }
  void SetPortParity(zqv::EDev port, zqv::EParity parity) { Set(mate::P::PortParity, port, parity); }
  zqv::CParityWrapper GetPortParity(zqv::EDev port) {
    return Get<zqv::CParityWrapper>(mate::P::PortParity, port);
  }
  void SetPortBits(zqv::EDev port, zqv::EByteSize bits) { Set(mate::P::PortBits, port, bits); }
  zqv::CByteSizeWrapper GetPortBits(zqv::EDev port) {
    return Get<zqv::CByteSizeWrapper>(mate::P::PortBits, port);
  }
  void SetPortInputMode(zqv::EDev port, zqv::IMode::EIMode mode) { Set(mate::P::PortInputMode, port, mode); }
  zqv::CInputModeWrapper GetPortInputMode(zqv::EDev port) {
    return Get<zqv::CInputModeWrapper>(mate::P::PortInputMode, port);
  }
  void SetPortEchoOff(zqv::EDev port, std::wstring_view text) {
    Set(mate::P::PortEchoOff, port, pellard::ustring(text));
  }
  pellard::ustring GetPortEchoOff(zqv::EDev port) {
    return Get<pellard::ustring>(mate::P::PortEchoOff, port);
  }
  void SetPortEcho(zqv::EDev port, zqv::EDev target) { Set(mate::P::PortEcho, port, target); }
  zqv::EDev GetPortEcho(zqv::EDev port) { return Get<zqv::EDev>(mate::P::PortEcho, port); }
  void SetPortDup(zqv::EDev port, zqv::EDev target) { Set(mate::P::PortDup, port, target); }
  zqv::EDev GetPortDup(zqv::EDev port) { return Get<zqv::EDev>(mate::P::PortDup, port); }
  void SetPortEchoWrap(zqv::EDev port, bool on) { Set(mate::P::PortEchoWrap, port, on); }
  bool GetPortEchoWrap(zqv::EDev port) { return Get<bool>(mate::P::PortEchoWrap, port); }
  bool IsPortOpen(zqv::EDev port) { return Get<bool>(mate::P::PortOpen, port); }

  bool GetCellPower() { return Get<bool>(mate::P::CellPower); }
  void SetCellPower(bool on) { Set(mate::P::CellPower, {}, on); }
  bool GetUhfPower() { return Get<bool>(mate::P::UhfPower); }
  void SetUhfPower(bool on) { Set(mate::P::UhfPower, {}, on); }
  // The power board's radio switch.
  bool GetPowerBoardRadioMode() { return Get<bool>(mate::P::PowerBoardRadioMode); }
  void SetPowerBoardRadioMode(bool on) { Set(mate::P::PowerBoardRadioMode, {}, on); }

  // "dm,/<port>" with a reply time-out of 20000 ms.
  void DisableMessages(zqv::EDev port);
  // "em,/<port>,<name>" when the schedule's text is empty, else "em,/<port>,<name>:{<schedule>}",
  // the schedule's text in the form given (trailing absent parts trimmed unless AllParts).
  void EnableMessage(zqv::EDev port, std::wstring_view name, const zqv::MSG_SCHEDULE_OPT& schedule = {},
                     zqv::MSG_SCHEDULE_OPT::Form form = zqv::MSG_SCHEDULE_OPT::Form::Trimmed);
  // The messages output on the port ("print,out/<port>:on"), in reply order; the list is emptied
  // first. A malformed schedule raises 87.
  void GetPortMessages(zqv::EDev port, std::vector<zqv::MSG>& out);
  // "dm,/<port>" (default time-out), then "em,/<port>,<name>:{<schedule>}" for each message in
  // order; an error ends the sequence.
  void SetPortMessages(zqv::EDev port, const std::vector<zqv::MSG>& messages);

  // The "rate", "rtscts", "bits", "parity" and "stops" the set has, as set commands joined with
  // ";" in one command line. Port 0 means the port the set's "port" property names (87 when it has
  // none or names no port of the table).
  void ApplyPortProperties(zqv::EDev port, const std::shared_ptr<IPropertySet>& settings);
  // The settings of a receiver port as a property set: "port" (read-only, the port's path); for
  // the serial ports 100 to 103 also "rate" (options 300 up to highestRate), "bits" (5-8), "parity"
  // (0-4), "stops" (0 one, 2 two) and "rtscts" (VT_BOOL), holding the block's values; access 1
  // makes these read-only.
  std::shared_ptr<IPropertySet> GetPortProperties(zqv::EDev port, const pellard::DCB& dcb,
                                                  unsigned highestRate, int access = 0);
  std::shared_ptr<IPropertySet> GetPortProperties(unsigned highestRate, const pellard::DCB& dcb,
                                                  zqv::EDev port, int access) {
    return GetPortProperties(port, dcb, highestRate, access);
  }

  // The ports of one family ("dev/ser") in ascending value order, from the parameter cache:
  //   fromDevListing  the children of "/<family>" after "list,/dev" and "list,/cur"
  //   fromParDev      the children of "/par/<family>" after "list,/par/dev"
  //   fromParOut      the children of "/par/out/<family>" after "list,/par/out"
  // Each listing is sent with cache mode 2 and its reply dropped; a child whose "<family>/<name>"
  // is not a port of the table is skipped. Errors propagate.
  void GetPorts(const wchar_t* family, std::set<zqv::EDev>& out, bool fromDevListing = false,
                bool fromParDev = true, bool fromParOut = false);
  void GetPorts(const wchar_t* family, std::vector<zqv::EDev>& out, bool fromDevListing = false,
                bool fromParDev = true, bool fromParOut = false);
  void GetFilePortsRaw(std::set<zqv::EDev>& out) { GetPorts(L"cur/file", out); }
  // The ports of every family in the order dev/ser, dev/usb, dev/tcp, dev/tcpc, dev/icomm_loc,
  // dev/icomm_ext, dev/udp, dev/btsp, dev/btc, dev/btsvc, dev/bth, dev/mvp, dev/ntrip, dev/modem,
  // cur/file, each in ascending value order.
  void GetAllPorts(std::vector<zqv::EDev>& out, bool fromDevListing = false, bool fromParDev = true,
                   bool fromParOut = false);

  // Makes a port quiet (1: the terminal port): its messages off, echo and dup to dev/null, echo
  // wrap off (errors propagate); then every other listed port whose echo or dup is that port is
  // pointed at dev/null (a pellard::CCommException on such a port skips it).
  void QuietPort(zqv::EDev port);
  // Links host and target into a two-way pass-through with the end-of-file marker eoff; with
  // serial settings and a serial target (100-103) its rate, bits, parity, stops and rtscts come
  // from the set and its RTS is switched on. Errors propagate; nothing is undone.
  void ConnectPorts(zqv::EDev host, zqv::EDev target, std::wstring_view eoff,
                    const std::shared_ptr<IPropertySet>& serialSettings);
  // The same link under the name the modem layer knows it by.
  void SetPortSettings(zqv::EDev host, zqv::EDev target, std::wstring_view eoff,
                       const std::shared_ptr<IPropertySet>& serialSettings) {
    ConnectPorts(host, target, eoff, serialSettings);
  }
  // Frees a port for a pass-through: QuietPort, then every internal modem ("modem/a" to "modem/d")
  // wired to the port whose mode is on, and every communication slot ("com/a" to "com/d") whose
  // "cur/state" is "running", is switched off; a pellard::CCommException while looking at the
  // modems or the slots ends that listing. Then their states are asked every 100 ms (a state other
  // than "running" counts as stopped) until all have stopped: the cancel event ends the wait with
  // 1223, more than kReleasePortTimeoutMs with 1460. With FLAG_PUMP on the UI thread the pauses
  // pump.
  static constexpr std::uint32_t kReleasePortTimeoutMs = 10000;
  static constexpr std::uint32_t kReleasePortPollMs = 100;
  void ReleasePort(zqv::EDev port);
  // Aligns the handheld's serial port with the receiver: hardware flow control when adjustFlow,
  // the fastest common rate when adjustRate (115200 with capRate or an extension board), then
  // re-synchronises by pinging. Does nothing for a device behind another receiver's port or a
  // port that is not serial. A port without an address raises 87.
  void AdjustHostPort(bool adjustRate, bool adjustFlow, bool capRate, RATE_CHANGE& rate, FLOW_CHANGE& flow);

 protected:
  // The notice a command is completed through (tests make one that cannot be waited on).
  virtual std::shared_ptr<INoticeOverlapped> CreateNotice();

 private:
  // command (cache mode 0, default time-out, never re-sent), after one ping when asked: true on a
  // reply, false on 1460.
  bool SendMaintenance(std::wstring_view command, bool ping);
  // The reply as it came, without trimming.
  pellard::ustring ExecuteRaw(const ISession::COMMAND& command);
  // Waits for the notice or the cancel event; the WaitAny result.
  std::uint32_t Wait(ISession& session, INoticeOverlapped& notice, std::uint32_t timeout);

  std::shared_ptr<IReceiver> m_receiverRef;  // empty for a mate over a session
  IReceiver* m_receiver = nullptr;
  std::shared_ptr<ISession> m_session;
  pellard::CEvent m_ownEvent;
  pellard::WaitHandle m_cancel;
  unsigned m_flags = 0;
  unsigned m_factor = kDefaultFactor;
  unsigned m_baud = 0;
};

}  // namespace corvel
