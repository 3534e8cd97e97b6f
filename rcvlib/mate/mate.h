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

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "corvel/IPropertySet.h"
#include "corvel/IReceiver.h"
#include "corvel/ISession.h"
#include "pellard/event.h"
#include "pellard/lock.h"
#include "pellard/systime.h"
#include "pellard/ustring.h"
#include "pellard/winconst.h"
#include "rcvlib/mate/caster.h"
#include "rcvlib/mate/rows.h"
#include "rcvlib/zqv/aimroute.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/fwversion.h"
#include "rcvlib/zqv/positions.h"
#include "rcvlib/zqv/schedule.h"
#include "rcvlib/zqv/tables.h"

namespace corvel {

// A file of the receiver as its listing gives it. Thread safety: a value.
struct RECEIVER_FILE {
  pellard::ustring name;
  std::int64_t size = 0;
  pellard::CSystemTime time;
};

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
  // The reply of "print,<path>" unquoted, whatever the row's kind: for a caller that must tell a
  // text the row's enum or table lacks from the row's fallback value.
  pellard::ustring GetValueText(const mate::PARAM& row, const mate::ParamArg& arg = {});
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
  bool IsArvexQ3() { return IsModel({L"PLC4", L"PLC6", L"Arvex Q3"}); }
  bool IsNodeW8() { return IsModel({L"NODE-W8", L"KLT-8", L"KLT8"}); }
  bool IsArvexQ5() { return IsModel({L"Arvex Q5", L"PLX6"}); }
  bool IsWQ7() { return IsModel({L"WQ7", L"WQ-7", L"Arvex Q7"}); }
  // "list,<path>" (cache mode 2; "/par/" in front of a path without a leading "/"): true on a
  // reply or an error reply whose text is "value missed" (letter case ignored, braced or bare),
  // false on anything else. Never throws.
  bool IsParameterPresent(std::wstring_view path);
  // Whether the receiver can output the message: "list,/msg/<name>" (cache mode 2) answered
  // without an error. False on an error reply, a time-out or any other failure, and without
  // sending for a name that would change the command (zqv::BreaksCommand); never throws.
  bool HasMessageSet(std::wstring_view name);
  // "list,/msg/<family>" (cache mode 2): the names of the family's messages, in the receiver's
  // order. A listing that does not parse, or a family that would change the command, raises
  // pellard::CWinException 87.
  void GetMessageNames(std::wstring_view family, std::vector<pellard::ustring>& out);
  // "print,/msg/<family/name>": the message's schedule; a reply that does not parse raises
  // pellard::CWinException 87.
  zqv::MSG_SCHEDULE GetMessageSchedule(std::wstring_view path);
  // "print,<path>": the schedule of the message at an absolute path (87 as above).
  zqv::MSG_SCHEDULE GetMessageScheduleAt(std::wstring_view path);
  // "list,<path>" (cache mode 0): the names below a path, braces stripped, split at commas.
  void ListChildren(std::wstring_view path, std::vector<pellard::ustring>& out);
  // "create,<path>" (cache mode 0).
  void CreateObject(std::wstring_view path);
  // "set,<path>,{period,phase,count,flags}" with "%.2f,%.2f,%d,0x%X".
  void SetMessageSchedule(std::wstring_view path, const zqv::MSG_SCHEDULE& schedule);
  // "init,<path>", then the cached entries at and below the path are dropped.
  void InitParameter(std::wstring_view path);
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
  // print,<directory>&[name,size,time][:{qu}]: the records in reply order; an item that does not
  // give a name, a size and a time is skipped. Empties files first.
  void GetFiles(std::vector<RECEIVER_FILE>& files, std::wstring_view directory, bool quoted);
  // print,stat/fsinit: the file system's initialisation as (total, done); any reply other than two
  // numbers in braces gives (0, 0).
  std::pair<std::uint64_t, std::uint64_t> GetFileSystemInit();
  // The ports that write files (1200-1225 under "cur/file"), in order; a receiver with the /ext/
  // subtree that lists none has 1200 alone.
  void GetFilePorts(std::set<zqv::EDev>& out);
  // print,/<port>[&full][:{qu}]: the name of the file the port writes, unquoted, without a
  // leading "/log/".
  pellard::ustring GetFilePortFileName(zqv::EDev port, bool full, bool quoted);
  // print,/<port>&size: the size of the file the port writes.
  std::int64_t GetFilePortFileSize(zqv::EDev port);

  // --- receiver logs (rows_logging.h) ------------------------------------------------------------
  // Whether the receiver has the file: list,"<name>" (a relative name taken under "/log/",
  // escaped; cache mode 0) is answered. An error reply gives false; other failures propagate.
  bool FileExists(std::wstring_view name);
  // The log's element of "log/imp" ("{y,n,...}", one element a log from port 1200 on): true for
  // "on", "y", "yes" or "true" in any letter case; false when the list is shorter.
  bool GetLogImport(zqv::EDev port);
  // "set,log/imp,{<commas>y|n}": only the log's element is given, the others are left alone.
  void SetLogImport(zqv::EDev port, bool use);
  int GetLogRotPeriod() { return static_cast<int>(Get<std::int64_t>(mate::P::LogRotationPeriod)); }
  void SetLogRotPeriod(int seconds) { Set(mate::P::LogRotationPeriod, {}, std::int64_t(seconds)); }
  bool GetLogRotMode() { return Get<bool>(mate::P::LogRotationMode); }
  void SetLogRotMode(bool on) { Set(mate::P::LogRotationMode, {}, on); }
  bool GetLogRotRemoveOld() { return Get<bool>(mate::P::LogRotationRemoveOld); }
  void SetLogRotRemoveOld(bool on) { Set(mate::P::LogRotationRemoveOld, {}, on); }
  int GetLogRotPhase() { return static_cast<int>(Get<std::int64_t>(mate::P::LogRotationPhase)); }
  void SetLogRotPhase(int seconds) { Set(mate::P::LogRotationPhase, {}, std::int64_t(seconds)); }
  int GetLogRotCount() { return static_cast<int>(Get<std::int64_t>(mate::P::LogRotationCount)); }
  void SetLogRotCount(int count) { Set(mate::P::LogRotationCount, {}, std::int64_t(count)); }
  int GetLogRotRunningCount() { return static_cast<int>(Get<std::int64_t>(mate::P::LogRotationRunningCount)); }
  void ForceLogRotation() { Set(mate::P::LogRotationForce, {}, true); }
  zqv::CFnKeyModeWrapper GetFnKeyMode() { return Get<zqv::CFnKeyModeWrapper>(mate::P::ButtonAction); }
  void SetFnKeyMode(zqv::FnKeyMode::EFnKeyMode mode) { Set(mate::P::ButtonAction, {}, mode); }
  zqv::CButtonDynamicModeWrapper GetButtonDynamicMode() {
    return Get<zqv::CButtonDynamicModeWrapper>(mate::P::ButtonDynamics);
  }
  void SetButtonDynamicMode(zqv::ButtonDynamicMode::EButtonDynamicMode mode) {
    Set(mate::P::ButtonDynamics, {}, mode);
  }
  zqv::CReceiverBehaviorOnStartUpWrapper GetReceiverBehaviorOnStartUp() {
    return Get<zqv::CReceiverBehaviorOnStartUpWrapper>(mate::P::ButtonAutoStart);
  }
  void SetReceiverBehaviorOnStartUp(zqv::ReceiverBehaviorOnStartUp::EReceiverBehaviorOnStartUp mode) {
    Set(mate::P::ButtonAutoStart, {}, mode);
  }
  pellard::ustring GetButtonFile() { return Get<pellard::ustring>(mate::P::ButtonFile); }
  void SetButtonFile(std::wstring_view name) { Set(mate::P::ButtonFile, {}, pellard::ustring(name)); }
  // event,"<name>=<value>" (name and value escaped, cache mode 0): a mark in the files the
  // receiver writes. A line end in either is refused (pellard::CWinException 87).
  void SendEvent(std::wstring_view name, std::wstring_view value);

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
  int GetPortWindowSize(zqv::EDev port) { return Get<int>(mate::P::PortWindowSize, port); }
  void SetPortWindowSize(zqv::EDev port, unsigned size) { Set(mate::P::PortWindowSize, port, int(size)); }
  // The IP port a TCP server port listens on ("net/tcp/a/port").
  int GetPortTcpPort(zqv::EDev port) { return Get<int>(mate::P::PortTcpPort, port); }
  void SetPortTcpPort(zqv::EDev port, int number) { Set(mate::P::PortTcpPort, port, number); }
  bool IsPortAuthRequired(zqv::EDev port) { return !Get<bool>(mate::P::PortNoAuth, port); }
  void SetPortAuthRequired(zqv::EDev port, bool required) { Set(mate::P::PortNoAuth, port, !required); }
  int GetUdpPort() { return Get<int>(mate::P::UdpPort); }
  void SetUdpPort(int number) { Set(mate::P::UdpPort, {}, number); }

  bool GetCellPower() { return Get<bool>(mate::P::CellPower); }
  void SetCellPower(bool on) { Set(mate::P::CellPower, {}, on); }
  bool GetUhfPower() { return Get<bool>(mate::P::UhfPower); }
  void SetUhfPower(bool on) { Set(mate::P::UhfPower, {}, on); }
  // The power board's radio switch.
  bool GetPowerBoardRadioMode() { return Get<bool>(mate::P::PowerBoardRadioMode); }
  bool PrintPwrPbR2Mode() { return Get<bool>(mate::P::PwrPbR2Mode); }
  // "print,pwr/switch:on" (cache mode 2): the numbers of the receiver's power switches.
  std::set<int> GetPowerSwitches();
  // --- power consumers and sounds ------------------------------------------------------------------
  zqv::SlotState::ESlotState GetPowerSwitch(int number) {
    return Get<zqv::CSlotStateWrapper>(mate::P::PowerSwitch, mate::ParamArg::Number(number));
  }
  void SetPowerSwitch(int number, zqv::SlotState::ESlotState state) {
    Set(mate::P::PowerSwitch, mate::ParamArg::Number(number), state);
  }
  bool GetPowerUpMode() { return Get<bool>(mate::P::PowerUpMode); }
  void SetPowerUpMode(bool on) { Set(mate::P::PowerUpMode, {}, on); }
  zqv::BatteryChargeModeLinux::EBatteryChargeModeLinux GetChargeBat() {
    return Get<zqv::CBatteryChargeModeLinuxWrapper>(mate::P::ChargeBat);
  }
  void SetChargeBat(zqv::BatteryChargeModeLinux::EBatteryChargeModeLinux mode) { Set(mate::P::ChargeBat, {}, mode); }
  bool GetPbR2Mode() { return Get<bool>(mate::P::PwrPbR2Mode); }
  void SetPbR2Mode(bool on) { Set(mate::P::PwrPbR2Mode, {}, on); }
  bool GetPbCellMode() { return Get<bool>(mate::P::PbCellMode); }
  void SetPbCellMode(bool on) { Set(mate::P::PbCellMode, {}, on); }
  bool GetPbWifiMode() { return Get<bool>(mate::P::PbWifiMode); }
  void SetPbWifiMode(bool on) { Set(mate::P::PbWifiMode, {}, on); }
  bool GetPbBtMode() { return Get<bool>(mate::P::PbBtMode); }
  void SetPbBtMode(bool on) { Set(mate::P::PbBtMode, {}, on); }
  // One sound's volume: the reply's lowest 8 bits (the receiver keeps a byte).
  int GetExtAudioVolume(int sound) {
    return static_cast<int>(Get<std::int64_t>(mate::P::ExtAudioVolume, mate::ParamArg::Number(sound)) & 0xFF);
  }
  void SetExtAudioVolume(int sound, int volume) {
    Set(mate::P::ExtAudioVolume, mate::ParamArg::Number(sound), static_cast<std::int64_t>(volume));
  }
  void PlayExtAudio(int sound) { Set(mate::P::ExtAudioPlay, mate::ParamArg::Number(sound), true); }
  // --- pulse outputs, event inputs, frequency input ---------------------------------------------------
  bool GetPpsOutput(wchar_t c) { return Get<bool>(mate::P::PpsOutput, mate::ParamArg::Letter(c)); }
  void SetPpsOutput(wchar_t c, bool on) { Set(mate::P::PpsOutput, mate::ParamArg::Letter(c), on); }
  int GetPpsPeriodMs(wchar_t c) { return Get<int>(mate::P::PpsPeriodMs, mate::ParamArg::Letter(c)); }
  void SetPpsPeriodMs(wchar_t c, int ms) { Set(mate::P::PpsPeriodMs, mate::ParamArg::Letter(c), ms); }
  std::int64_t GetPpsOffsetMs(wchar_t c) { return Get<std::int64_t>(mate::P::PpsOffsetMs, mate::ParamArg::Letter(c)); }
  void SetPpsOffsetMs(wchar_t c, std::int64_t ms) { Set(mate::P::PpsOffsetMs, mate::ParamArg::Letter(c), ms); }
  std::int64_t GetPpsOffsetNs(wchar_t c) { return Get<std::int64_t>(mate::P::PpsOffsetNs, mate::ParamArg::Letter(c)); }
  void SetPpsOffsetNs(wchar_t c, std::int64_t ns) { Set(mate::P::PpsOffsetNs, mate::ParamArg::Letter(c), ns); }
  int GetPpsMultiplePeriod(wchar_t c) { return Get<int>(mate::P::PpsMultiplePeriod, mate::ParamArg::Letter(c)); }
  void SetPpsMultiplePeriod(wchar_t c, int ms) { Set(mate::P::PpsMultiplePeriod, mate::ParamArg::Letter(c), ms); }
  bool GetPpsTied(wchar_t c) { return Get<bool>(mate::P::PpsTied, mate::ParamArg::Letter(c)); }
  void SetPpsTied(wchar_t c, bool on) { Set(mate::P::PpsTied, mate::ParamArg::Letter(c), on); }
  zqv::SignalSync::ESignalSync GetPpsEdge(wchar_t c) {
    return Get<zqv::CSignalSyncWrapper>(mate::P::PpsEdge, mate::ParamArg::Letter(c));
  }
  void SetPpsEdge(wchar_t c, zqv::SignalSync::ESignalSync edge) { Set(mate::P::PpsEdge, mate::ParamArg::Letter(c), edge); }
  zqv::SignalRefTime::ESignalRefTime GetPpsTimeScale(wchar_t c) {
    return Get<zqv::CSignalRefTimeWrapper>(mate::P::PpsTimeScale, mate::ParamArg::Letter(c));
  }
  void SetPpsTimeScale(wchar_t c, zqv::SignalRefTime::ESignalRefTime time) {
    Set(mate::P::PpsTimeScale, mate::ParamArg::Letter(c), time);
  }
  bool GetEventInput(wchar_t c) { return Get<bool>(mate::P::EventInput, mate::ParamArg::Letter(c)); }
  void SetEventInput(wchar_t c, bool on) { Set(mate::P::EventInput, mate::ParamArg::Letter(c), on); }
  bool GetEventTied(wchar_t c) { return Get<bool>(mate::P::EventTied, mate::ParamArg::Letter(c)); }
  void SetEventTied(wchar_t c, bool on) { Set(mate::P::EventTied, mate::ParamArg::Letter(c), on); }
  bool GetEventLock(wchar_t c) { return Get<bool>(mate::P::EventLock, mate::ParamArg::Letter(c)); }
  void SetEventLock(wchar_t c, bool on) { Set(mate::P::EventLock, mate::ParamArg::Letter(c), on); }
  zqv::SignalSync::ESignalSync GetEventEdge(wchar_t c) {
    return Get<zqv::CSignalSyncWrapper>(mate::P::EventEdge, mate::ParamArg::Letter(c));
  }
  void SetEventEdge(wchar_t c, zqv::SignalSync::ESignalSync edge) {
    Set(mate::P::EventEdge, mate::ParamArg::Letter(c), edge);
  }
  zqv::SignalRefTime::ESignalRefTime GetEventTimeScale(wchar_t c) {
    return Get<zqv::CSignalRefTimeWrapper>(mate::P::EventTimeScale, mate::ParamArg::Letter(c));
  }
  void SetEventTimeScale(wchar_t c, zqv::SignalRefTime::ESignalRefTime time) {
    Set(mate::P::EventTimeScale, mate::ParamArg::Letter(c), time);
  }
  bool GetEventLocked(wchar_t c) { return Get<bool>(mate::P::EventLocked, mate::ParamArg::Letter(c)); }
  zqv::FrqInput::EFrqInput PrintFrqInput() { return Get<zqv::CFrqInputWrapper>(mate::P::FrqInput); }
  void SetFrqInput(zqv::FrqInput::EFrqInput input) { Set(mate::P::FrqInput, {}, input); }
  int PrintFrqExt() { return Get<int>(mate::P::FrqExt); }
  void SetFrqExt(int mhz) { Set(mate::P::FrqExt, {}, mhz); }
  zqv::OscillatorOffsetReduction::EOscillatorOffsetReduction PrintOscMode() {
    return Get<zqv::COscillatorOffsetReductionWrapper>(mate::P::OscMode);
  }
  void SetOscMode(zqv::OscillatorOffsetReduction::EOscillatorOffsetReduction mode) { Set(mate::P::OscMode, {}, mode); }
  // The live status and amplitude; a text outside the enum is refused (pellard::CCommException
  // "{2,,value out of range}") rather than read as "off", so a poller keeps what it showed.
  zqv::FrqStatus::EFrqStatus PrintFrqStat() { return GetStrictEnum<zqv::FrqStatus::EFrqStatus>(mate::P::FrqStat); }
  zqv::FrqAmplitude::EFrqAmplitude PrintFrqAmp() {
    return GetStrictEnum<zqv::FrqAmplitude::EFrqAmplitude>(mate::P::FrqAmp);
  }
  // --- file explorer ------------------------------------------------------------------------------
  // FTP push: 0 off, 1 on, 2 multi (a text outside the table gives 0).
  int GetFtpPushLogging() { return static_cast<int>(Get<std::int64_t>(mate::P::FtpPushLogging)); }
  void SetFtpPushLogging(int value) { Set(mate::P::FtpPushLogging, {}, std::int64_t(value)); }
  pellard::ustring GetFtpPushPath() { return Get<pellard::ustring>(mate::P::FtpPushPath); }
  void SetFtpPushPath(const pellard::ustring& path) { Set(mate::P::FtpPushPath, {}, path); }
  pellard::ustring GetFtpPushAddr() { return Get<pellard::ustring>(mate::P::FtpPushAddr); }
  void SetFtpPushAddr(const pellard::ustring& addr) { Set(mate::P::FtpPushAddr, {}, addr); }
  pellard::ustring GetFtpPushLogin() { return Get<pellard::ustring>(mate::P::FtpPushLogin); }
  void SetFtpPushLogin(const pellard::ustring& login) { Set(mate::P::FtpPushLogin, {}, login); }
  pellard::ustring GetFtpPushPassword() { return Get<pellard::ustring>(mate::P::FtpPushPassword); }
  void SetFtpPushPassword(const pellard::ustring& password) { Set(mate::P::FtpPushPassword, {}, password); }
  // The text of the last FTP push error, never from the cache.
  pellard::ustring GetFtpPushError() { return Get<pellard::ustring>(mate::P::FtpPushError); }
  bool GetRinexStart() { return Get<bool>(mate::P::RinexStart); }
  // --- receiver-side RINEX conversion -------------------------------------------------------------
  void SetRinexStart(bool on) { Set(mate::P::RinexStart, {}, on); }
  // "off", "pending", "running" as the receiver answers (never from the cache).
  pellard::ustring GetRinexState() { return Get<pellard::ustring>(mate::P::RinexState); }
  bool GetRinexSnr() { return Get<bool>(mate::P::RinexSnr); }
  void SetRinexSnr(bool on) { Set(mate::P::RinexSnr, {}, on); }
  bool GetRinexSmooth() { return Get<bool>(mate::P::RinexSmooth); }
  void SetRinexSmooth(bool on) { Set(mate::P::RinexSmooth, {}, on); }
  // Hatanaka compression.
  bool GetRinexFormat() { return Get<bool>(mate::P::RinexFormat); }
  void SetRinexFormat(bool hatanaka) { Set(mate::P::RinexFormat, {}, hatanaka); }
  bool GetRinexLongFileNames() { return Get<bool>(mate::P::RinexLongFileNames); }
  void SetRinexLongFileNames(bool on) { Set(mate::P::RinexLongFileNames, {}, on); }
  // A text outside the enum reads as off.
  zqv::RinexZIP::ERinexZIP GetRinexZip() { return Get<zqv::CRinexZIPWrapper>(mate::P::RinexZip).Get(); }
  void SetRinexZip(zqv::RinexZIP::ERinexZIP zip) { Set(mate::P::RinexZip, {}, zip); }
  pellard::ustring GetRinexLocalPath() { return Get<pellard::ustring>(mate::P::RinexLocalPath); }
  void SetRinexLocalPath(const pellard::ustring& path) { Set(mate::P::RinexLocalPath, {}, path); }
  pellard::ustring GetRinexFtpPath() { return Get<pellard::ustring>(mate::P::RinexFtpPath); }
  void SetRinexFtpPath(const pellard::ustring& path) { Set(mate::P::RinexFtpPath, {}, path); }
  pellard::ustring GetRinexFileMask() { return Get<pellard::ustring>(mate::P::RinexFileMask); }
  void SetRinexFileMask(const pellard::ustring& mask) { Set(mate::P::RinexFileMask, {}, mask); }
  pellard::ustring GetRinexCountry() { return Get<pellard::ustring>(mate::P::RinexCountry); }
  void SetRinexCountry(const pellard::ustring& code) { Set(mate::P::RinexCountry, {}, code); }
  pellard::ustring GetRinexAgency() { return Get<pellard::ustring>(mate::P::RinexAgency); }
  void SetRinexAgency(const pellard::ustring& text) { Set(mate::P::RinexAgency, {}, text); }
  pellard::ustring GetRinexObserver() { return Get<pellard::ustring>(mate::P::RinexObserver); }
  void SetRinexObserver(const pellard::ustring& text) { Set(mate::P::RinexObserver, {}, text); }
  pellard::ustring GetRinexMarkerName() { return Get<pellard::ustring>(mate::P::RinexMarkerName); }
  void SetRinexMarkerName(const pellard::ustring& text) { Set(mate::P::RinexMarkerName, {}, text); }
  pellard::ustring GetRinexMarkerNumber() { return Get<pellard::ustring>(mate::P::RinexMarkerNumber); }
  void SetRinexMarkerNumber(const pellard::ustring& text) { Set(mate::P::RinexMarkerNumber, {}, text); }
  pellard::ustring GetRinexAntennaNumber() { return Get<pellard::ustring>(mate::P::RinexAntennaNumber); }
  void SetRinexAntennaNumber(const pellard::ustring& text) { Set(mate::P::RinexAntennaNumber, {}, text); }
  // "{X,Y,Z}": a reply of another field count gives the zero position. Written "{%.4f,%.4f,%.4f}".
  zqv::POS_XYZ GetRinexAntennaPosition();
  void SetRinexAntennaPosition(const zqv::POS_XYZ& position);
  bool GetMassStorageMount() { return Get<bool>(mate::P::MassStorageMount); }
  // Drive a's recovery mode of deleted files: false on a receiver without it.
  bool IsDriveRemoved();
  void SetDriveRemoved(bool on) { Set(mate::P::DriveRemoved, {}, on); }
  std::int64_t GetLogFileCount() { return Get<std::int64_t>(mate::P::LogFileCount); }
  // A drive's error check: "set,dev/blk/<letter>/check/start,on|off"; and the receiver's own
  // check of it ("check/auto").
  void SetDriveCheck(wchar_t letter, bool on) { Set(mate::P::DriveCheckStart, mate::ParamArg::Letter(letter), on); }
  bool GetDriveAutoCheck(wchar_t letter) { return Get<bool>(mate::P::DriveCheckAuto, mate::ParamArg::Letter(letter)); }
  void SetDriveAutoCheck(wchar_t letter, bool on) {
    Set(mate::P::DriveCheckAuto, mate::ParamArg::Letter(letter), on);
  }
  // The drive the receiver logs to through zqv::DriveLetterTable (0 auto, 1 b, 2 c, 3 d); a value
  // outside the table is written as "auto".
  int GetCurrentDrive() { return static_cast<int>(Get<std::int64_t>(mate::P::CurrentDrive)); }
  void SetCurrentDrive(int drive) { Set(mate::P::CurrentDrive, {}, std::int64_t(drive)); }
  // The files on the USB stick: print,/ms/&[name,size,time] (records of exactly three fields).
  void GetMassStorageFiles(std::vector<RECEIVER_FILE>& files) { GetFiles(files, L"/ms/", false); }
  // The stick's file system size and free space in bytes (the receiver counts kilobytes).
  std::int64_t GetMassStorageSize() { return Get<std::int64_t>(mate::P::MassStorageSizeKb) * 1024; }
  std::int64_t GetMassStorageFree() { return Get<std::int64_t>(mate::P::MassStorageFreeKb) * 1024; }
  // copy,"<source>"[,"<target>"]: the receiver copies a file onto its USB stick, both names
  // escaped; copy,cancel,on ends that copy.
  void CopyFile(std::wstring_view source, std::optional<std::wstring_view> target = std::nullopt);
  void CancelCopy();
  // print,stat/ms/copy:on: the copy's progress; fields in any order, a missing one 0.
  struct COPY_STATUS {
    std::uint32_t insize = 0;
    std::uint32_t outsize = 0;
    std::uint32_t status = 0;
  };
  COPY_STATUS GetCopyStatus();
  // What the status sheet asks before it chooses its pages.
  zqv::LBandService::ELBandService PrintLbandService() {
    return Get<zqv::CLBandServiceWrapper>(mate::P::LbandService);
  }
  bool PrintHdMode() { return Get<bool>(mate::P::HdMode); }
  bool PrintPosHdMode() { return Get<bool>(mate::P::PosHdMode); }
  bool PrintLockHd() { return Get<bool>(mate::P::LockHd); }
  bool PrintInsElcMode() { return Get<bool>(mate::P::InsElcMode); }
  bool PrintRefAvgMode() { return Get<bool>(mate::P::RefAvgMode); }
  // --- auto seed ------------------------------------------------------------------------------
  void SetRefAvgMode(bool on) { Set(mate::P::RefAvgMode, {}, on); }
  bool GetRefAvgCheck() { return Get<bool>(mate::P::RefAvgCheck); }
  void SetRefAvgCheck(bool on) { Set(mate::P::RefAvgCheck, {}, on); }
  // Metres.
  double GetRefAvgLimit() { return Get<double>(mate::P::RefAvgLimit); }
  void SetRefAvgLimit(double metres) { Set(mate::P::RefAvgLimit, {}, metres); }
  // Seconds.
  int GetRefAvgSpan() { return Get<int>(mate::P::RefAvgSpan); }
  void SetRefAvgSpan(int seconds) { Set(mate::P::RefAvgSpan, {}, seconds); }
  bool GetRefAvgStbMode() { return Get<bool>(mate::P::RefAvgStbMode); }
  void SetRefAvgStbMode(bool on) { Set(mate::P::RefAvgStbMode, {}, on); }
  double GetRefAvgStbRms() { return Get<double>(mate::P::RefAvgStbRms); }
  void SetRefAvgStbRms(double metres) { Set(mate::P::RefAvgStbRms, {}, metres); }
  // The current point ("arp": antenna reference point; "pos": L1 phase centre). Positions are
  // refused as the base's reference point's are.
  int GetCurRefPointId() { return Get<int>(mate::P::CurRefPointId); }
  void SetCurRefPointId(int id) { Set(mate::P::CurRefPointId, {}, id); }
  pellard::ustring GetCurRefPointName() { return Get<pellard::ustring>(mate::P::CurRefPointName); }
  void SetCurRefPointName(const pellard::ustring& name) { Set(mate::P::CurRefPointName, {}, name); }
  zqv::POS_XYZ GetCurRefPointArpXyz() { return ReadXyz(mate::P::CurRefPointArpXyz, {}); }
  zqv::POS_GEO GetCurRefPointArpGeo() { return ReadGeo(mate::P::CurRefPointArpGeo, {}); }
  zqv::POS_XYZ GetCurRefPointPosXyz() { return ReadXyz(mate::P::CurRefPointPosXyz, {}); }
  zqv::POS_GEO GetCurRefPointPosGeo() { return ReadGeo(mate::P::CurRefPointPosGeo, {}); }
  void SetCurRefPointArpXyz(const zqv::POS_XYZ& p);
  void SetCurRefPointArpGeo(const zqv::POS_GEO& p);
  void SetCurRefPointPosXyz(const zqv::POS_XYZ& p);
  void SetCurRefPointPosGeo(const zqv::POS_GEO& p);
  // Stores the current point into the slot (-1: the receiver picks one).
  void AddRefPoint(int slot) { Set(mate::P::AddRefPoint, {}, slot); }
  // -1: every point.
  void DeleteRefPoint(int slot) { Set(mate::P::DeleteRefPoint, {}, slot); }
  // The point in a slot (0..99); a free slot is named "UNUSED".
  pellard::ustring GetRefPointName(int slot) { return Get<pellard::ustring>(mate::P::RefPointName, mate::ParamArg::Number(slot)); }
  int GetRefPointId(int slot) { return Get<int>(mate::P::RefPointId, mate::ParamArg::Number(slot)); }
  pellard::ustring GetRefPointDate(int slot) { return Get<pellard::ustring>(mate::P::RefPointDate, mate::ParamArg::Number(slot)); }
  bool GetRefPointAuto(int slot) { return Get<bool>(mate::P::RefPointAuto, mate::ParamArg::Number(slot)); }
  bool GetRefPointProtect(int slot) { return Get<bool>(mate::P::RefPointProtect, mate::ParamArg::Number(slot)); }
  void SetRefPointProtect(int slot, bool on) { Set(mate::P::SetRefPointProtect, mate::ParamArg::Number(slot), on); }
  zqv::POS_XYZ GetRefPointPosXyz(int slot) { return ReadXyz(mate::P::RefPointPosXyz, mate::ParamArg::Number(slot)); }
  zqv::POS_GEO GetRefPointPosGeo(int slot) { return ReadGeo(mate::P::RefPointPosGeo, mate::ParamArg::Number(slot)); }
  zqv::POS_XYZ GetRefPointArpXyz(int slot) { return ReadXyz(mate::P::RefPointArpXyz, mate::ParamArg::Number(slot)); }
  zqv::POS_GEO GetRefPointArpGeo(int slot) { return ReadGeo(mate::P::RefPointArpGeo, mate::ParamArg::Number(slot)); }
  zqv::PosComputationMode::EPosComputationMode PrintPosModeCur() {
    return Get<zqv::CPosComputationModeWrapper>(mate::P::PosModeCur);
  }
  // What the miscellaneous page probes and polls. The antenna supply is the integer value of
  // zqv::ExtAntennaStatus.
  bool PrintRawIonodet() { return Get<bool>(mate::P::IonoScintillationDetection); }
  bool PrintPosRtkAsp() { return Get<bool>(mate::P::SpoofingDetector); }
  int PrintAntRcvDc() { return static_cast<int>(Get<zqv::CExtAntennaStatusWrapper>(mate::P::AntRcvDc).Get()); }
  int PrintAntHdDc() { return static_cast<int>(Get<zqv::CExtAntennaStatusWrapper>(mate::P::AntHdDc).Get()); }
  // Milliseconds.
  int GetRawMeasurementInterval() { return Get<int>(mate::P::RawMeasurementInterval); }
  int GetPosMeasurementInterval() { return Get<int>(mate::P::PosMeasurementInterval); }
  // Whether any rover engine of the list is "on".
  bool GetRoverMode();
  int GetOutputElevationMask(zqv::EDev port) {
    return static_cast<int>(Get<std::int64_t>(mate::P::OutputElevationMask, port));
  }
  void SetOutputElevationMask(zqv::EDev port, int degrees) {
    Set(mate::P::OutputElevationMask, port, static_cast<std::int64_t>(degrees));
  }
  // The cellular modem's SIM cards: the PIN, the active card (1 or 2) and whether each slot holds one.
  pellard::ustring PrintModemPin() { return Get<pellard::ustring>(mate::P::ModemPin); }
  void SetModemPin(std::wstring_view pin) { Set(mate::P::ModemPin, {}, pellard::ustring(pin)); }
  int PrintPppSim() { return static_cast<int>(Get<std::int64_t>(mate::P::PppSim)); }
  void SetPppSim(int sim) { Set(mate::P::PppSim, {}, static_cast<std::int64_t>(sim)); }
  bool PrintPppSim1() { return Get<bool>(mate::P::PppSim1); }
  bool PrintPppSim2() { return Get<bool>(mate::P::PppSim2); }
  // The level bubble's full scale in degrees, and the distance between the two antennas in metres.
  int PrintInsElcLevelRange() { return static_cast<int>(Get<std::int64_t>(mate::P::InsElcLevelRange)); }
  double PrintPosRtkKeldaDistval() { return Get<double>(mate::P::PosRtkKeldaDistval); }
  // --- the level and compass sensor ----------------------------------------------------------------
  void SetInsElcMode(bool on) { Set(mate::P::InsElcMode, {}, on); }
  void SetInsElcLevelRange(int degrees) { Set(mate::P::InsElcLevelRange, {}, static_cast<std::int64_t>(degrees)); }
  // The calibration that runs now; a text outside the kinds reads as none.
  zqv::ELCCalibrationMode::EELCCalibrationMode PrintInsElcCalibMode() {
    return Get<zqv::CELCCalibrationModeWrapper>(mate::P::InsElcCalibMode);
  }
  void SetInsElcCalibMode(zqv::ELCCalibrationMode::EELCCalibrationMode kind) {
    Set(mate::P::InsElcCalibMode, {}, kind);
  }
  int PrintInsElcCalibRtime() { return static_cast<int>(Get<std::int64_t>(mate::P::InsElcCalibRtime)); }
  // The last calibration of each kind (UTC); a reply in neither date form, or with a field out of
  // its range, raises pellard::CWinException 13 rather than giving a false date.
  pellard::SYSTEMTIME GetLevelCalibrationDate() { return CalibrationDate(mate::P::InsElcCalibDateLevel); }
  pellard::SYSTEMTIME GetCompassCalibrationDate() { return CalibrationDate(mate::P::InsElcCalibDateCompass); }
  pellard::SYSTEMTIME GetCompassACalibrationDate() { return CalibrationDate(mate::P::InsElcCalibDateCompassA); }
  // Which calibrations the receiver asks for; a reply of fewer than three items asks for none.
  struct ELC_CALIBRATION_NEED {
    bool level = false;
    bool compass = false;
    bool compassA = false;
  };
  ELC_CALIBRATION_NEED GetElcCalibrationNeeded();
  void SetPowerBoardRadioMode(bool on) { Set(mate::P::PowerBoardRadioMode, {}, on); }
  void SetBleReset(bool on) { Set(mate::P::BleReset, {}, on); }
  // The master volume of the receiver's sounds, 0 to 7.
  void SetAudioVolume(int volume) { Set(mate::P::AudioVolume, {}, static_cast<std::int64_t>(volume)); }
  // The long-range module's maximum and default transmit power in dBm from "{max,def}". A reply of
  // another number of values gives 0 and 0 and false, so that a caller can tell it from real zeros;
  // a part that is no number reads as 0.
  bool GetBtDeviceTxPower(int& maxPower, int& defPower);
  void SetBtTxPower(int maxPower, int defPower) {
    Set(mate::P::BtTxPower, {}, pellard::ustring::format(L"{%d,%d}", maxPower, defPower));
  }
  // A Bluetooth device tree's rows (mate::kAppBtDevice, kBtsDevice, kBtDevice); the mode of the
  // long-range tree, which has none, raises 87.
  zqv::LocalBluetoothMode::ELocalBluetoothMode GetBtDeviceMode(const mate::BT_DEVICE_TREE& tree) {
    return Get<zqv::LocalBluetoothMode::ELocalBluetoothMode>(ModeRow(tree));
  }
  void SetBtDeviceMode(const mate::BT_DEVICE_TREE& tree, zqv::LocalBluetoothMode::ELocalBluetoothMode mode) {
    Set(ModeRow(tree), {}, mode);
  }
  pellard::ustring GetBtDeviceName(const mate::BT_DEVICE_TREE& tree) { return Get<pellard::ustring>(tree.name); }
  void SetBtDeviceName(const mate::BT_DEVICE_TREE& tree, const pellard::ustring& name) { Set(tree.name, {}, name); }
  pellard::ustring GetBtDevicePincode(const mate::BT_DEVICE_TREE& tree) {
    return Get<pellard::ustring>(tree.pincode);
  }
  void SetBtDevicePincode(const mate::BT_DEVICE_TREE& tree, const pellard::ustring& pin) {
    Set(tree.pincode, {}, pin);
  }
  pellard::ustring GetBtDeviceAddr(const mate::BT_DEVICE_TREE& tree) { return Get<pellard::ustring>(tree.addr); }
  zqv::RyvexSvcType::ERyvexSvcType GetBtSvcType() { return Get<zqv::RyvexSvcType::ERyvexSvcType>(mate::P::BtSvcType); }
  void SetBtSvcType(zqv::RyvexSvcType::ERyvexSvcType type) { Set(mate::P::BtSvcType, {}, type); }
  bool GetBtClientEnable() { return Get<bool>(mate::P::BtClientEnable); }
  void SetBtClientEnable(bool on) { Set(mate::P::BtClientEnable, {}, on); }
  // The base's address as the port layer's number; an address text it cannot read raises 87.
  std::uint64_t GetBtClientAddress();
  void SetBtClientAddress(std::uint64_t address);
  zqv::RyvexClientMode::ERyvexClientMode GetBtClientMode() {
    return Get<zqv::RyvexClientMode::ERyvexClientMode>(mate::P::BtClientMode);
  }
  void SetBtClientMode(zqv::RyvexClientMode::ERyvexClientMode mode) { Set(mate::P::BtClientMode, {}, mode); }
  pellard::ustring GetBtClientPincode() { return Get<pellard::ustring>(mate::P::BtClientPincode); }
  void SetBtClientPincode(const pellard::ustring& pin) { Set(mate::P::BtClientPincode, {}, pin); }
  // Seconds.
  unsigned GetBtInquiryTimeout() { return static_cast<unsigned>(std::max(0, Get<int>(mate::P::BtInquiryTimeout))); }
  void SetBtInquiryRun(bool run) { Set(mate::P::BtInquiryRun, {}, run); }
  // The extension board's module.
  pellard::ustring GetExtBtName() { return Get<pellard::ustring>(mate::P::ExtBtName); }
  void SetExtBtName(const pellard::ustring& name) { Set(mate::P::ExtBtName, {}, name); }
  pellard::ustring GetExtBtPincode() { return Get<pellard::ustring>(mate::P::ExtBtPincode); }
  void SetExtBtPincode(const pellard::ustring& pin) { Set(mate::P::ExtBtPincode, {}, pin); }
  pellard::ustring GetExtBtAddress() { return Get<pellard::ustring>(mate::P::ExtBtAddress); }
  pellard::ustring GetExtBtMainVersion() { return Get<pellard::ustring>(mate::P::ExtBtMainVersion); }
  bool GetExtBtMux() { return Get<bool>(mate::P::ExtBtMux); }
  void SetExtBtMux(bool on) { Set(mate::P::ExtBtMux, {}, on); }
  bool GetExtBtPower() { return Get<bool>(mate::P::ExtBtPower); }
  void SetExtBtPower(bool on) { Set(mate::P::ExtBtPower, {}, on); }
  void ResetExtBluetooth() { Set(mate::P::ExtBtReset, {}, true); }

  // --- satellites sheet, tracking and positioning pages ------------------------------------------
  // One row each (rows_satellites.h, rows_corrections.h, rows_positioning.h). Integer and number
  // readings refuse a reply without a leading number ("{2,,value out of range}"), so a page
  // disables the control rather than writing 0 back.
  bool GetNavSysGalileo() { return Get<bool>(mate::P::NavSysGalileo); }
  void SetNavSysGalileo(bool value) { Set(mate::P::NavSysGalileo, {}, value); }
  bool GetNavSysBeiDou() { return Get<bool>(mate::P::NavSysBeiDou); }
  void SetNavSysBeiDou(bool value) { Set(mate::P::NavSysBeiDou, {}, value); }
  bool GetNavSysSbas() { return Get<bool>(mate::P::NavSysSbas); }
  void SetNavSysSbas(bool value) { Set(mate::P::NavSysSbas, {}, value); }
  bool GetNavSysQzss() { return Get<bool>(mate::P::NavSysQzss); }
  void SetNavSysQzss(bool value) { Set(mate::P::NavSysQzss, {}, value); }
  bool GetNavSysIrnss() { return Get<bool>(mate::P::NavSysIrnss); }
  void SetNavSysIrnss(bool value) { Set(mate::P::NavSysIrnss, {}, value); }
  bool GetGlonassL2cLock() { return Get<bool>(mate::P::GlonassL2cLock); }
  void SetGlonassL2cLock(bool value) { Set(mate::P::GlonassL2cLock, {}, value); }
  bool GetGlonassL3Lock() { return Get<bool>(mate::P::GlonassL3Lock); }
  void SetGlonassL3Lock(bool value) { Set(mate::P::GlonassL3Lock, {}, value); }
  bool GetBeiDouB1cLock() { return Get<bool>(mate::P::BeiDouB1cLock); }
  void SetBeiDouB1cLock(bool value) { Set(mate::P::BeiDouB1cLock, {}, value); }
  bool GetBeiDouB2SignalLock() { return Get<bool>(mate::P::BeiDouB2SignalLock); }
  void SetBeiDouB2SignalLock(bool value) { Set(mate::P::BeiDouB2SignalLock, {}, value); }
  bool GetBeiDouB3Lock() { return Get<bool>(mate::P::BeiDouB3Lock); }
  void SetBeiDouB3Lock(bool value) { Set(mate::P::BeiDouB3Lock, {}, value); }
  bool GetSbasL5Lock() { return Get<bool>(mate::P::SbasL5Lock); }
  void SetSbasL5Lock(bool value) { Set(mate::P::SbasL5Lock, {}, value); }
  bool GetQzssLexPilotLock() { return Get<bool>(mate::P::QzssLexPilotLock); }
  void SetQzssLexPilotLock(bool value) { Set(mate::P::QzssLexPilotLock, {}, value); }
  int PrintLockElm() { return Get<int>(mate::P::TrackingElevationMask); }
  void SetTrackingElevationMask(int value) { Set(mate::P::TrackingElevationMask, {}, value); }
  bool GetWaasTruePrnNumbers() { return Get<bool>(mate::P::WaasTruePrnNumbers); }
  void SetWaasTruePrnNumbers(bool value) { Set(mate::P::WaasTruePrnNumbers, {}, value); }
  std::uint8_t GetSbasInstead0(int channel) {
    return Get<std::uint8_t>(mate::P::SbasInstead0, mate::ParamArg::Number(channel));
  }
  void SetSbasInstead0(int channel, std::uint8_t value) {
    Set(mate::P::SbasInstead0, mate::ParamArg::Number(channel), value);
  }
  bool GetOmniVbsEngine() { return Get<bool>(mate::P::OmniVbsEngine); }
  void SetOmniVbsEngine(bool value) { Set(mate::P::OmniVbsEngine, {}, value); }
  bool GetOmniHpEngine() { return Get<bool>(mate::P::OmniHpEngine); }
  void SetOmniHpEngine(bool value) { Set(mate::P::OmniHpEngine, {}, value); }
  bool GetOmniHpWaitVbs() { return Get<bool>(mate::P::OmniHpWaitVbs); }
  void SetOmniHpWaitVbs(bool value) { Set(mate::P::OmniHpWaitVbs, {}, value); }
  int GetOmniBeamFrequency() { return Get<int>(mate::P::OmniBeamFrequency); }
  void SetOmniBeamFrequency(int value) { Set(mate::P::OmniBeamFrequency, {}, value); }
  zqv::OmniSymbolRate::EOmniSymbolRate GetOmniBeamSymbolRate() {
    return Get<zqv::OmniSymbolRate::EOmniSymbolRate>(mate::P::OmniBeamSymbolRate);
  }
  void SetOmniBeamSymbolRate(zqv::OmniSymbolRate::EOmniSymbolRate value) {
    Set(mate::P::OmniBeamSymbolRate, {}, value);
  }
  int GetOmniVbsSubscriptionId() { return Get<int>(mate::P::OmniVbsSubscriptionId); }
  int GetOmniHpSubscriptionId() { return Get<int>(mate::P::OmniHpSubscriptionId); }
  pellard::ustring GetOmniVbsVersion() { return Get<pellard::ustring>(mate::P::OmniVbsVersion); }
  pellard::ustring GetOmniHpVersion() { return Get<pellard::ustring>(mate::P::OmniHpVersion); }
  bool GetLBandStatLock() { return Get<bool>(mate::P::LBandStatLock); }
  void SetLbandService(zqv::LBandService::ELBandService value) { Set(mate::P::LbandService, {}, value); }
  pellard::ustring GetLbandSat() { return Get<pellard::ustring>(mate::P::LbandSat); }
  void SetLbandSat(std::wstring_view value) { Set(mate::P::LbandSat, {}, pellard::ustring(value)); }
  int GetLbandUserSatFreq() { return Get<int>(mate::P::LbandUserSatFreq); }
  void SetLbandUserSatFreq(int value) { Set(mate::P::LbandUserSatFreq, {}, value); }
  std::uint16_t GetLbandUserSatSymbolRate() { return Get<std::uint16_t>(mate::P::LbandUserSatSymbolRate); }
  void SetLbandUserSatSymbolRate(std::uint16_t value) { Set(mate::P::LbandUserSatSymbolRate, {}, value); }
  std::uint16_t GetLbandUserSatServiceId() { return Get<std::uint16_t>(mate::P::LbandUserSatServiceId); }
  void SetLbandUserSatServiceId(std::uint16_t value) { Set(mate::P::LbandUserSatServiceId, {}, value); }
  std::uint16_t GetLbandUserSatScrambler() { return Get<std::uint16_t>(mate::P::LbandUserSatScrambler); }
  void SetLbandUserSatScrambler(std::uint16_t value) { Set(mate::P::LbandUserSatScrambler, {}, value); }
  int GetPppCorrectionSource() { return Get<int>(mate::P::PppCorrectionSource); }
  void SetPppCorrectionSource(int value) { Set(mate::P::PppCorrectionSource, {}, value); }
  int GetPppDynamics() { return Get<int>(mate::P::PppDynamics); }
  void SetPppDynamics(int value) { Set(mate::P::PppDynamics, {}, value); }
  bool GetPppIntegerResolution() { return Get<bool>(mate::P::PppIntegerResolution); }
  void SetPppIntegerResolution(bool value) { Set(mate::P::PppIntegerResolution, {}, value); }
  bool GetPppHealthFlagAnalysis() { return Get<bool>(mate::P::PppHealthFlagAnalysis); }
  void SetPppHealthFlagAnalysis(bool value) { Set(mate::P::PppHealthFlagAnalysis, {}, value); }
  // --- network ----------------------------------------------------------------------------------
  bool GetPppDebug() { return Get<bool>(mate::P::PppDebug); }
  void SetPppDebug(bool value) { Set(mate::P::PppDebug, {}, value); }
  pellard::ustring GetMacAddress() { return Get<pellard::ustring>(mate::P::MacAddress); }
  pellard::ustring GetHostName() { return Get<pellard::ustring>(mate::P::HostName); }
  int GetIpMode() { return Get<int>(mate::P::IpMode); }
  void SetIpMode(int value) { Set(mate::P::IpMode, {}, value); }
  bool GetIpDhcp() { return Get<bool>(mate::P::IpDhcp); }
  void SetIpDhcp(bool value) { Set(mate::P::IpDhcp, {}, value); }
  bool GetIpv6Dhcp() { return Get<bool>(mate::P::Ipv6Dhcp); }
  void SetIpv6Dhcp(bool value) { Set(mate::P::Ipv6Dhcp, {}, value); }
  pellard::ustring GetIpAddr() { return Get<pellard::ustring>(mate::P::IpAddr); }
  void SetIpAddr(std::wstring_view value) { Set(mate::P::IpAddr, {}, pellard::ustring(value)); }
  pellard::ustring GetIpMask() { return Get<pellard::ustring>(mate::P::IpMask); }
  void SetIpMask(std::wstring_view value) { Set(mate::P::IpMask, {}, pellard::ustring(value)); }
  pellard::ustring GetIpGw() { return Get<pellard::ustring>(mate::P::IpGw); }
  void SetIpGw(std::wstring_view value) { Set(mate::P::IpGw, {}, pellard::ustring(value)); }
  pellard::ustring GetIpDns() { return Get<pellard::ustring>(mate::P::IpDns); }
  void SetIpDns(std::wstring_view value) { Set(mate::P::IpDns, {}, pellard::ustring(value)); }
  pellard::ustring GetIpv6Addr() { return Get<pellard::ustring>(mate::P::Ipv6Addr); }
  void SetIpv6Addr(std::wstring_view value) { Set(mate::P::Ipv6Addr, {}, pellard::ustring(value)); }
  pellard::ustring GetIpv6Gw() { return Get<pellard::ustring>(mate::P::Ipv6Gw); }
  void SetIpv6Gw(std::wstring_view value) { Set(mate::P::Ipv6Gw, {}, pellard::ustring(value)); }
  pellard::ustring GetIpv6Dns() { return Get<pellard::ustring>(mate::P::Ipv6Dns); }
  void SetIpv6Dns(std::wstring_view value) { Set(mate::P::Ipv6Dns, {}, pellard::ustring(value)); }
  unsigned GetIpv6Prefix() { return Get<unsigned>(mate::P::Ipv6Prefix); }
  void SetIpv6Prefix(unsigned value) { Set(mate::P::Ipv6Prefix, {}, value); }
  // The main firmware version as the receiver's text, under the name the TCP server pages use.
  pellard::ustring GetFirmwareVersionText() { return PrintRcvVerMain(); }
  int GetTcpServerPort() { return Get<int>(mate::P::TcpServerPort); }
  void SetTcpServerPort(int value) { Set(mate::P::TcpServerPort, {}, value); }
  int GetTcpServerTimeout() { return Get<int>(mate::P::TcpServerTimeout); }
  void SetTcpServerTimeout(int value) { Set(mate::P::TcpServerTimeout, {}, value); }
  int GetTcpServerIdle() { return Get<int>(mate::P::TcpServerIdle); }
  void SetTcpServerIdle(int value) { Set(mate::P::TcpServerIdle, {}, value); }
  pellard::ustring GetNetPassword() { return Get<pellard::ustring>(mate::P::NetPassword); }
  void SetNetPassword(std::wstring_view value) { Set(mate::P::NetPassword, {}, pellard::ustring(value)); }
  // "net/tcp/noauth" says the inverse: "off" when clients must authenticate.
  bool IsTcpServerAuthRequired() { return !Get<bool>(mate::P::TcpServerNoAuth); }
  void SetTcpServerAuthRequired(bool required) { Set(mate::P::TcpServerNoAuth, {}, !required); }
  bool GetTcpNoDelayMode() { return Get<bool>(mate::P::TcpNoDelayMode); }
  void SetTcpNoDelayMode(bool value) { Set(mate::P::TcpNoDelayMode, {}, value); }
  bool GetTcpHighPriority() { return Get<bool>(mate::P::TcpHighPriority); }
  void SetTcpHighPriority(bool value) { Set(mate::P::TcpHighPriority, {}, value); }
  bool IsTcpClientEnabled() { return Get<bool>(mate::P::TcpClientEnable); }
  void SetTcpClientEnabled(bool value) { Set(mate::P::TcpClientEnable, {}, value); }
  pellard::ustring GetTcpClientAddress() { return Get<pellard::ustring>(mate::P::TcpClientAddr); }
  void SetTcpClientAddress(std::wstring_view value) { Set(mate::P::TcpClientAddr, {}, pellard::ustring(value)); }
  int GetTcpClientPort() { return Get<int>(mate::P::TcpClientPort); }
  void SetTcpClientPort(int value) { Set(mate::P::TcpClientPort, {}, value); }
  int GetTcpClientTimeout() { return Get<int>(mate::P::TcpClientTimeout); }
  void SetTcpClientTimeout(int value) { Set(mate::P::TcpClientTimeout, {}, value); }
  pellard::ustring GetHttpAdminPasswd() { return Get<pellard::ustring>(mate::P::HttpAdminPasswd); }
  void SetHttpAdminPasswd(std::wstring_view value) { Set(mate::P::HttpAdminPasswd, {}, pellard::ustring(value)); }
  pellard::ustring GetHttpUserPasswd() { return Get<pellard::ustring>(mate::P::HttpUserPasswd); }
  void SetHttpUserPasswd(std::wstring_view value) { Set(mate::P::HttpUserPasswd, {}, pellard::ustring(value)); }
  pellard::ustring GetHttpLogin() { return Get<pellard::ustring>(mate::P::HttpLogin); }
  void SetHttpLogin(std::wstring_view value) { Set(mate::P::HttpLogin, {}, pellard::ustring(value)); }
  pellard::ustring GetHttpPasswd() { return Get<pellard::ustring>(mate::P::HttpPasswd); }
  void SetHttpPasswd(std::wstring_view value) { Set(mate::P::HttpPasswd, {}, pellard::ustring(value)); }
  std::uint16_t GetHttpPort() { return Get<std::uint16_t>(mate::P::HttpPort); }
  void SetHttpPort(std::uint16_t value) { Set(mate::P::HttpPort, {}, value); }
  std::uint16_t GetHttpSport() { return Get<std::uint16_t>(mate::P::HttpSport); }
  void SetHttpSport(std::uint16_t value) { Set(mate::P::HttpSport, {}, value); }
  int GetFtpPort() { return Get<int>(mate::P::FtpPort); }
  void SetFtpPort(int value) { Set(mate::P::FtpPort, {}, value); }
  int GetFtpTimeout() { return Get<int>(mate::P::FtpTimeout); }
  void SetFtpTimeout(int value) { Set(mate::P::FtpTimeout, {}, value); }
  pellard::ustring GetFtpLogin() { return Get<pellard::ustring>(mate::P::FtpLogin); }
  void SetFtpLogin(std::wstring_view value) { Set(mate::P::FtpLogin, {}, pellard::ustring(value)); }
  pellard::ustring GetFtpPassword() { return Get<pellard::ustring>(mate::P::FtpPassword); }
  void SetFtpPassword(std::wstring_view value) { Set(mate::P::FtpPassword, {}, pellard::ustring(value)); }
  // A mode the receiver answers outside the list is UNKNOWN.
  zqv::WlanMode::EWlanMode GetWlanMode() { return Get<zqv::WlanMode::EWlanMode>(mate::P::WlanMode); }
  void SetWlanMode(zqv::WlanMode::EWlanMode value) { Set(mate::P::WlanMode, {}, value); }
  pellard::ustring GetWlanMac() { return Get<pellard::ustring>(mate::P::WlanMac); }
  pellard::ustring GetWlanApName() { return Get<pellard::ustring>(mate::P::WlanApName); }
  void SetWlanApName(std::wstring_view value) { Set(mate::P::WlanApName, {}, pellard::ustring(value)); }
  pellard::ustring GetWlanApPassword() { return Get<pellard::ustring>(mate::P::WlanApPassword); }
  void SetWlanApPassword(std::wstring_view value) { Set(mate::P::WlanApPassword, {}, pellard::ustring(value)); }
  pellard::ustring GetWlanApAddress() { return Get<pellard::ustring>(mate::P::WlanApAddress); }
  void SetWlanApAddress(std::wstring_view value) { Set(mate::P::WlanApAddress, {}, pellard::ustring(value)); }
  pellard::ustring GetWlanApMask() { return Get<pellard::ustring>(mate::P::WlanApMask); }
  void SetWlanApMask(std::wstring_view value) { Set(mate::P::WlanApMask, {}, pellard::ustring(value)); }
  bool GetWlanApHideSsid() { return Get<bool>(mate::P::WlanApHideSsid); }
  void SetWlanApHideSsid(bool value) { Set(mate::P::WlanApHideSsid, {}, value); }
  pellard::ustring GetWlanClientNetwork() { return Get<pellard::ustring>(mate::P::WlanClientNetwork); }
  void SetWlanClientNetwork(std::wstring_view value) {
    Set(mate::P::WlanClientNetwork, {}, pellard::ustring(value));
  }
  pellard::ustring GetWlanClientUsername() { return Get<pellard::ustring>(mate::P::WlanClientUsername); }
  void SetWlanClientUsername(std::wstring_view value) {
    Set(mate::P::WlanClientUsername, {}, pellard::ustring(value));
  }
  pellard::ustring GetWlanClientPassword() { return Get<pellard::ustring>(mate::P::WlanClientPassword); }
  void SetWlanClientPassword(std::wstring_view value) {
    Set(mate::P::WlanClientPassword, {}, pellard::ustring(value));
  }
  pellard::ustring GetWlanClientAddress() { return Get<pellard::ustring>(mate::P::WlanClientAddress); }
  // A mode the receiver answers outside the list is UNKNOWN.
  zqv::PPPMode::EPPPMode GetPppMode() { return Get<zqv::PPPMode::EPPPMode>(mate::P::PppMode); }
  void SetPppMode(zqv::PPPMode::EPPPMode value) { Set(mate::P::PppMode, {}, value); }
  pellard::ustring GetPppDial() { return Get<pellard::ustring>(mate::P::PppDial); }
  void SetPppDial(std::wstring_view value) { Set(mate::P::PppDial, {}, pellard::ustring(value)); }
  pellard::ustring GetPppApn() { return Get<pellard::ustring>(mate::P::PppApn); }
  void SetPppApn(std::wstring_view value) { Set(mate::P::PppApn, {}, pellard::ustring(value)); }
  pellard::ustring GetPppUser() { return Get<pellard::ustring>(mate::P::PppUser); }
  void SetPppUser(std::wstring_view value) { Set(mate::P::PppUser, {}, pellard::ustring(value)); }
  pellard::ustring GetPppPassword() { return Get<pellard::ustring>(mate::P::PppPassword); }
  void SetPppPassword(std::wstring_view value) { Set(mate::P::PppPassword, {}, pellard::ustring(value)); }
  // On dials the receiver's PPP connection at once, off hangs it up.
  void SetPppManual(bool on) { Set(mate::P::PppManual, {}, on ? zqv::ONOFF_ON : zqv::ONOFF_OFF); }
  pellard::ustring GetPppState() { return Get<pellard::ustring>(mate::P::PppState); }
  // The communication slots (com/a to com/d, values 0 to 3) among the children of "/par/com":
  // "list,/par/com" (cache mode 2), then the names the cache holds. Receiver errors propagate.
  std::set<int> GetComSlots();
  void SetPositionMode(zqv::PosComputationMode::EPosComputationMode value) {
    Set(mate::P::PositionMode, {}, value);
  }
  zqv::DIONMode::EDIONMode GetDionMode() { return Get<zqv::DIONMode::EDIONMode>(mate::P::DionMode); }
  void SetDionMode(zqv::DIONMode::EDIONMode value) { Set(mate::P::DionMode, {}, value); }
  bool GetStandaloneEnabled() { return Get<bool>(mate::P::StandaloneEnabled); }
  void SetStandaloneEnabled(bool value) { Set(mate::P::StandaloneEnabled, {}, value); }
  bool GetDgnssEnabled() { return Get<bool>(mate::P::DgnssEnabled); }
  void SetDgnssEnabled(bool value) { Set(mate::P::DgnssEnabled, {}, value); }
  bool GetRtkDion() { return Get<bool>(mate::P::RtkDion); }
  pellard::ustring GetRefAntId() { return Get<pellard::ustring>(mate::P::RefAntId); }
  void SetRefAntennaId(std::wstring_view value) { Set(mate::P::RefAntId, {}, pellard::ustring(value)); }
  void SetIonoScintillationDetection(bool value) { Set(mate::P::IonoScintillationDetection, {}, value); }
  int GetRtkEngineVersion() { return Get<int>(mate::P::RtkEngineVersion); }
  zqv::PositionOutputMode::EPositionOutputMode GetRtkOutputMode() {
    return Get<zqv::PositionOutputMode::EPositionOutputMode>(mate::P::RtkOutputMode);
  }
  void SetRtkOutputMode(zqv::PositionOutputMode::EPositionOutputMode value) {
    Set(mate::P::RtkOutputMode, {}, value);
  }
  double GetExtrapolationTime() { return Get<double>(mate::P::ExtrapolationTime); }
  void SetExtrapolationTime(double value) { Set(mate::P::ExtrapolationTime, {}, value); }
  double GetBaseCorrectionsPeriod() { return Get<double>(mate::P::BaseCorrectionsPeriod); }
  void SetBaseCorrectionsPeriod(double value) { Set(mate::P::BaseCorrectionsPeriod, {}, value); }
  double GetPdDynamics() { return Get<double>(mate::P::PdDynamics); }
  void SetPdDynamics(double value) { Set(mate::P::PdDynamics, {}, value); }
  zqv::RTKDynamic::ERTKDynamic GetRtkDynamics() {
    return Get<zqv::RTKDynamic::ERTKDynamic>(mate::P::RtkDynamics);
  }
  void SetRtkDynamics(zqv::RTKDynamic::ERTKDynamic value) { Set(mate::P::RtkDynamics, {}, value); }
  zqv::AmbiguityFixingLevel::EAmbiguityFixingLevel GetAmbiguityFixingLevel() {
    return Get<zqv::AmbiguityFixingLevel::EAmbiguityFixingLevel>(mate::P::AmbiguityFixingLevel);
  }
  void SetAmbiguityFixingLevel(zqv::AmbiguityFixingLevel::EAmbiguityFixingLevel value) {
    Set(mate::P::AmbiguityFixingLevel, {}, value);
  }
  bool GetVrsMode() { return Get<bool>(mate::P::VrsMode); }
  void SetVrsMode(bool value) { Set(mate::P::VrsMode, {}, value); }
  double GetPdIonoFreeBaseline() { return Get<double>(mate::P::PdIonoFreeBaseline); }
  void SetPdIonoFreeBaseline(double value) { Set(mate::P::PdIonoFreeBaseline, {}, value); }
  double GetRtkIonoFreeBaseline() { return Get<double>(mate::P::RtkIonoFreeBaseline); }
  void SetRtkIonoFreeBaseline(double value) { Set(mate::P::RtkIonoFreeBaseline, {}, value); }
  bool GetResidualWeighting() { return Get<bool>(mate::P::ResidualWeighting); }
  void SetResidualWeighting(bool value) { Set(mate::P::ResidualWeighting, {}, value); }
  int GetMaxResidual() { return Get<int>(mate::P::MaxResidual); }
  void SetMaxResidual(int value) { Set(mate::P::MaxResidual, {}, value); }
  int GetAmpMode() { return Get<int>(mate::P::AmpMode); }
  void SetAmpMode(int value) { Set(mate::P::AmpMode, {}, value); }
  void SetKeldaEnabled(bool value) { Set(mate::P::KeldaEnabled, {}, value); }
  bool GetKeldaUseL2() { return Get<bool>(mate::P::KeldaUseL2); }
  void SetKeldaUseL2(bool value) { Set(mate::P::KeldaUseL2, {}, value); }
  zqv::KeldaInitializationType::EKeldaInitializationType GetKeldaInitType() {
    return Get<zqv::KeldaInitializationType::EKeldaInitializationType>(mate::P::KeldaInitType);
  }
  void SetKeldaInitType(zqv::KeldaInitializationType::EKeldaInitializationType value) {
    Set(mate::P::KeldaInitType, {}, value);
  }
  double GetKeldaSeparation() { return Get<double>(mate::P::KeldaSeparation); }
  void SetKeldaSeparation(double value) { Set(mate::P::KeldaSeparation, {}, value); }
  bool GetKeldaSaveComputedSeparation() { return Get<bool>(mate::P::KeldaSaveComputedSeparation); }
  void SetKeldaSaveComputedSeparation(bool value) { Set(mate::P::KeldaSaveComputedSeparation, {}, value); }
  // The Kelda engine's initial heading and inclination in degrees; a reply that is not two
  // numbers in braces reads as 0, 0.
  std::pair<double, double> GetHeadingInitAngles();
  void SetHeadingInitAngles(double heading, double inclination);
  double GetKeldaHeadingShift() { return Get<double>(mate::P::KeldaHeadingShift); }
  void SetKeldaHeadingShift(double value) { Set(mate::P::KeldaHeadingShift, {}, value); }
  double GetKeldaInclinationShift() { return Get<double>(mate::P::KeldaInclinationShift); }
  void SetKeldaInclinationShift(double value) { Set(mate::P::KeldaInclinationShift, {}, value); }
  bool GetKeldaSaveLineBiases() { return Get<bool>(mate::P::KeldaSaveLineBiases); }
  void SetKeldaSaveLineBiases(bool value) { Set(mate::P::KeldaSaveLineBiases, {}, value); }
  bool GetKeldaAdjustCableDifference() { return Get<bool>(mate::P::KeldaAdjustCableDifference); }
  void SetKeldaAdjustCableDifference(bool value) { Set(mate::P::KeldaAdjustCableDifference, {}, value); }
  bool GetKeldaAdaptiveSmoothing() { return Get<bool>(mate::P::KeldaAdaptiveSmoothing); }
  void SetKeldaAdaptiveSmoothing(bool value) { Set(mate::P::KeldaAdaptiveSmoothing, {}, value); }
  bool GetKeldaHeadingOnly() { return Get<bool>(mate::P::KeldaHeadingOnly); }
  void SetKeldaHeadingOnly(bool value) { Set(mate::P::KeldaHeadingOnly, {}, value); }
  void SetHd2Rover(bool value) { Set(mate::P::Hd2Rover, {}, value); }
  double GetComputedSeparation() { return Get<double>(mate::P::ComputedSeparation); }
  bool GetSaveComputedSeparation() { return Get<bool>(mate::P::SaveComputedSeparation); }
  void SetSaveComputedSeparation(bool value) { Set(mate::P::SaveComputedSeparation, {}, value); }
  bool GetAzimuthSmoothing() { return Get<bool>(mate::P::AzimuthSmoothing); }
  void SetAzimuthSmoothing(bool value) { Set(mate::P::AzimuthSmoothing, {}, value); }
  double GetAzimuthSmoothingValue() { return Get<double>(mate::P::AzimuthSmoothingValue); }
  void SetAzimuthSmoothingValue(double value) { Set(mate::P::AzimuthSmoothingValue, {}, value); }
  zqv::Antenna::EAntenna GetAntennaInput() { return Get<zqv::Antenna::EAntenna>(mate::P::AntennaInput); }
  void SetAntennaInput(zqv::Antenna::EAntenna value) { Set(mate::P::AntennaInput, {}, value); }
  zqv::Antenna::EAntenna PrintAntCurinp() { return Get<zqv::Antenna::EAntenna>(mate::P::CurrentAntennaInput); }
  // "ref/ant/arpoffs": three numbers in braces, east, north and height in metres, stored by name
  // (POS_NEH holds north first). A reply of another count or a non-number refuses as a number
  // row does ("{2,,value out of range}").
  zqv::POS_NEH GetAntennaArpOffset();
  void SetAntennaArpOffset(const zqv::POS_NEH& offset);
  // The ids of the receiver's antenna database ("list,/par/antdb/ids/id", cache mode 2), each
  // trimmed, in the receiver's order; an id may hold "/" and blanks. A listing that does not
  // parse raises pellard::CWinException 87.
  std::vector<pellard::ustring> GetAntennaIds();
  // An antenna's L1 phase-centre offset from its reference point, its reply read as
  // ref/ant/arpoffs is (east, north, height by name; anything else refused). An id that would
  // change the command raises pellard::CWinException 87.
  zqv::POS_NEH GetAntennaL1Offset(std::wstring_view id);
  // The base's reference point and phase centre in either form (zqv/postext.h). A reply that is
  // not of its form is refused ("{2,,value out of range}"); the writes use the receiver's datum.
  zqv::POS_XYZ GetRefArpXyz();
  zqv::POS_GEO GetRefArpGeo();
  zqv::POS_XYZ GetRefPosXyz();
  zqv::POS_GEO GetRefPosGeo();
  void SetRefArpXyz(const zqv::POS_XYZ& position);
  void SetRefArpGeo(const zqv::POS_GEO& position);
  void SetRefPosXyz(const zqv::POS_XYZ& position);
  void SetRefPosGeo(const zqv::POS_GEO& position);
  void SetTwinAntennaSystem(bool value) { Set(mate::P::TwinAntennaSystem, {}, value); }
  int GetPositionElevationMask() { return Get<int>(mate::P::PositionElevationMask); }
  void SetPositionElevationMask(int value) { Set(mate::P::PositionElevationMask, {}, value); }
  double GetRtkElevationMask() { return Get<double>(mate::P::RtkElevationMask); }
  void SetRtkElevationMask(double value) { Set(mate::P::RtkElevationMask, {}, value); }
  double GetPdopMask() { return Get<double>(mate::P::PdopMask); }
  void SetPdopMask(double value) { Set(mate::P::PdopMask, {}, value); }
  double GetRtkPdopMask() { return Get<double>(mate::P::RtkPdopMask); }
  void SetRtkPdopMask(double value) { Set(mate::P::RtkPdopMask, {}, value); }
  void SetRawMeasurementInterval(int value) { Set(mate::P::RawMeasurementInterval, {}, value); }
  void SetPosMeasurementInterval(int value) { Set(mate::P::PosMeasurementInterval, {}, value); }
  int GetCodeMultipathReduction() { return Get<int>(mate::P::CodeMultipathReduction); }
  void SetCodeMultipathReduction(int value) { Set(mate::P::CodeMultipathReduction, {}, value); }
  bool GetCarrierMultipathReduction() { return Get<bool>(mate::P::CarrierMultipathReduction); }
  void SetCarrierMultipathReduction(bool value) { Set(mate::P::CarrierMultipathReduction, {}, value); }
  bool GetNightshift() { return Get<bool>(mate::P::Nightshift); }
  void SetNightshift(bool value) { Set(mate::P::Nightshift, {}, value); }
  bool GetQuartzLockLoop() { return Get<bool>(mate::P::QuartzLockLoop); }
  void SetQuartzLockLoop(bool value) { Set(mate::P::QuartzLockLoop, {}, value); }
  void SetSpoofingDetector(bool value) { Set(mate::P::SpoofingDetector, {}, value); }
  zqv::AntiJamming::EAntiJamming GetAntiJammingMode() {
    return Get<zqv::AntiJamming::EAntiJamming>(mate::P::AntiJammingMode);
  }
  void SetAntiJammingMode(zqv::AntiJamming::EAntiJamming value) { Set(mate::P::AntiJammingMode, {}, value); }
  bool GetAntiJammingGpsL1() { return Get<bool>(mate::P::AntiJammingGpsL1); }
  void SetAntiJammingGpsL1(bool value) { Set(mate::P::AntiJammingGpsL1, {}, value); }
  bool GetAntiJammingGpsL2() { return Get<bool>(mate::P::AntiJammingGpsL2); }
  void SetAntiJammingGpsL2(bool value) { Set(mate::P::AntiJammingGpsL2, {}, value); }
  bool GetAntiJammingGpsL5() { return Get<bool>(mate::P::AntiJammingGpsL5); }
  void SetAntiJammingGpsL5(bool value) { Set(mate::P::AntiJammingGpsL5, {}, value); }
  bool GetAntiJammingGlonassL1() { return Get<bool>(mate::P::AntiJammingGlonassL1); }
  void SetAntiJammingGlonassL1(bool value) { Set(mate::P::AntiJammingGlonassL1, {}, value); }
  bool GetAntiJammingGlonassL2() { return Get<bool>(mate::P::AntiJammingGlonassL2); }
  void SetAntiJammingGlonassL2(bool value) { Set(mate::P::AntiJammingGlonassL2, {}, value); }

  // --- notifications sheet -----------------------------------------------------------------------
  // One row each (rows_notif.h); the watchers by slot 1 to 10 ("%02u" in the path).
  pellard::ustring GetEmailUser() { return Get<pellard::ustring>(mate::P::EmailUser); }
  void SetEmailUser(std::wstring_view value) { Set(mate::P::EmailUser, {}, pellard::ustring(value)); }
  pellard::ustring GetEmailPassword() { return Get<pellard::ustring>(mate::P::EmailPassword); }
  void SetEmailPassword(std::wstring_view value) { Set(mate::P::EmailPassword, {}, pellard::ustring(value)); }
  pellard::ustring GetEmailHost() { return Get<pellard::ustring>(mate::P::EmailHost); }
  void SetEmailHost(std::wstring_view value) { Set(mate::P::EmailHost, {}, pellard::ustring(value)); }
  int GetEmailPort() { return Get<int>(mate::P::EmailPort); }
  void SetEmailPort(int value) { Set(mate::P::EmailPort, {}, value); }
  zqv::EmailAuthentication::EEmailAuthentication GetEmailAuth() {
    return Get<zqv::EmailAuthentication::EEmailAuthentication>(mate::P::EmailAuth);
  }
  void SetEmailAuth(zqv::EmailAuthentication::EEmailAuthentication value) { Set(mate::P::EmailAuth, {}, value); }
  bool GetEmailTls() { return Get<bool>(mate::P::EmailTls); }
  void SetEmailTls(bool value) { Set(mate::P::EmailTls, {}, value); }
  bool GetEmailStartTls() { return Get<bool>(mate::P::EmailStartTls); }
  void SetEmailStartTls(bool value) { Set(mate::P::EmailStartTls, {}, value); }
  int GetNotifSatMin() { return Get<int>(mate::P::NotifSatMin); }
  void SetNotifSatMin(int value) { Set(mate::P::NotifSatMin, {}, value); }
  int GetBatALevelMin() { return Get<int>(mate::P::BatALevelMin); }
  void SetBatALevelMin(int value) { Set(mate::P::BatALevelMin, {}, value); }
  int GetBatBLevelMin() { return Get<int>(mate::P::BatBLevelMin); }
  void SetBatBLevelMin(int value) { Set(mate::P::BatBLevelMin, {}, value); }
  int GetStorageSpaceMin() { return Get<int>(mate::P::StorageSpaceMin); }
  void SetStorageSpaceMin(int value) { Set(mate::P::StorageSpaceMin, {}, value); }
  int GetBatAPeriod() { return Get<int>(mate::P::BatAPeriod); }
  void SetBatAPeriod(int value) { Set(mate::P::BatAPeriod, {}, value); }
  int GetBatBPeriod() { return Get<int>(mate::P::BatBPeriod); }
  void SetBatBPeriod(int value) { Set(mate::P::BatBPeriod, {}, value); }
  int GetStoragePeriod() { return Get<int>(mate::P::StoragePeriod); }
  void SetStoragePeriod(int value) { Set(mate::P::StoragePeriod, {}, value); }
  double GetPosDistMax() { return Get<double>(mate::P::PosDistMax); }
  void SetPosDistMax(double value) { Set(mate::P::PosDistMax, {}, value); }
  pellard::ustring GetWatcherEmail(unsigned slot) {
    return Get<pellard::ustring>(mate::P::WatcherEmail, mate::ParamArg::Number(static_cast<int>(slot)));
  }
  void SetWatcherEmail(unsigned slot, std::wstring_view value) {
    Set(mate::P::WatcherEmail, mate::ParamArg::Number(static_cast<int>(slot)), pellard::ustring(value));
  }
  zqv::NotificationLevel::ENotificationLevel GetWatcherLevel(unsigned slot) {
    return Get<zqv::NotificationLevel::ENotificationLevel>(mate::P::WatcherLevel,
                                                           mate::ParamArg::Number(static_cast<int>(slot)));
  }
  void SetWatcherLevel(unsigned slot, zqv::NotificationLevel::ENotificationLevel value) {
    Set(mate::P::WatcherLevel, mate::ParamArg::Number(static_cast<int>(slot)), value);
  }

  // --- the built-in NTRIP caster (mate_caster.cpp) -------------------------------------------------
  // "print,/app/ntrip/caster:on" (cache mode 0): every item "<0-255>={...}" is a caster; one
  // without "port" is left out. Its items "<0-255>={...}" are its streams; one without "name" or
  // "msgset" is left out. Messages stay empty (GetPortMessages on the stream's port reads them).
  // A reply that does not parse raises 87.
  void GetCasterConfig(NtripCasterList& out);
  // "print,/app/ntrip/caster/usr:on" (cache mode 0): every item "<0-255>={...}" is a user; one
  // that lacks name, passwd, grpnum, startat or expireat is left out; a time that does not parse
  // stays zero (not valid). An item of any other form, or a reply that does not parse, raises 87.
  void GetCasterUsers(NtripCasterUsers& out);
  // The list writes, all with cache mode 0; texts quoted and escaped, users numbered "%02u".
  void SetCasterPort(unsigned caster, unsigned port);
  void SetCasterStreamName(unsigned caster, unsigned stream, std::wstring_view name);
  void SetCasterStreamMessageSet(unsigned caster, unsigned stream, std::wstring_view msgset);
  // An empty name deletes the user on the receiver.
  void SetCasterUserName(unsigned user, std::wstring_view name);
  void SetCasterUserPassword(unsigned user, std::wstring_view password);
  void SetCasterUserGroup(unsigned user, zqv::NtripCasterUserGroup::ENtripCasterUserGroup group);
  void SetCasterUserStartAt(unsigned user, const pellard::SYSTEMTIME& time);
  void SetCasterUserExpireAt(unsigned user, const pellard::SYSTEMTIME& time);

  // A satellite set: (satellite number, flag) pairs, in ascending number order.
  using SatelliteSet = std::vector<std::pair<int, bool>>;
  // "print,<path>:on" (cache mode 0): the items "number=y|n" of the brace list. Items whose name
  // is not a whole decimal number in 8 bits, or that repeat a number, are skipped; unbalanced
  // braces or quotes give an empty set. A value other than y or n raises "{2,,value out of
  // range}". Returns whether the reply was clean: every item named, decimal, not repeated and
  // ascending as replied, braces and quotes balanced. A set read unclean must not be written
  // back: its flags go by position and would land on other satellites.
  bool GetSatelliteSet(std::wstring_view path, SatelliteSet& out);
  // The reply's set and whether it was clean, as GetSatelliteSet reads it.
  static bool ParseSatelliteSet(std::wstring_view reply, SatelliteSet& out);
  // "set,<path>,{y,n,...}": the flags in the set's order (cache mode 0); the numbers are not sent.
  void SetSatelliteSet(std::wstring_view path, const SatelliteSet& set);
  bool GetGpsLockSat(SatelliteSet& out) { return GetSatelliteSet(L"lock/gps/sat", out); }
  void SetGpsLockSat(const SatelliteSet& set) { SetSatelliteSet(L"lock/gps/sat", set); }
  bool GetGpsPosSat(SatelliteSet& out) { return GetSatelliteSet(L"pos/gps/sat", out); }
  void SetGpsPosSat(const SatelliteSet& set) { SetSatelliteSet(L"pos/gps/sat", set); }
  bool GetGlonassLockFcn(SatelliteSet& out) { return GetSatelliteSet(L"lock/glo/fcn", out); }
  void SetGlonassLockFcn(const SatelliteSet& set) { SetSatelliteSet(L"lock/glo/fcn", set); }
  bool GetGlonassPosFcn(SatelliteSet& out) { return GetSatelliteSet(L"pos/glo/fcn", out); }
  void SetGlonassPosFcn(const SatelliteSet& set) { SetSatelliteSet(L"pos/glo/fcn", set); }
  bool GetGalileoLockSat(SatelliteSet& out) { return GetSatelliteSet(L"lock/galileo/sat", out); }
  void SetGalileoLockSat(const SatelliteSet& set) { SetSatelliteSet(L"lock/galileo/sat", set); }
  bool GetGalileoPosSat(SatelliteSet& out) { return GetSatelliteSet(L"pos/galileo/sat", out); }
  void SetGalileoPosSat(const SatelliteSet& set) { SetSatelliteSet(L"pos/galileo/sat", set); }
  bool GetBeiDouLockSat(SatelliteSet& out) { return GetSatelliteSet(L"lock/beidou/sat", out); }
  void SetBeiDouLockSat(const SatelliteSet& set) { SetSatelliteSet(L"lock/beidou/sat", set); }
  bool GetBeiDouPosGeoSat(SatelliteSet& out) { return GetSatelliteSet(L"pos/beidou/geo/sat", out); }
  void SetBeiDouPosGeoSat(const SatelliteSet& set) { SetSatelliteSet(L"pos/beidou/geo/sat", set); }
  bool GetBeiDouPosMeoSat(SatelliteSet& out) { return GetSatelliteSet(L"pos/beidou/meo/sat", out); }
  void SetBeiDouPosMeoSat(const SatelliteSet& set) { SetSatelliteSet(L"pos/beidou/meo/sat", set); }
  bool GetQzssLockSat(SatelliteSet& out) { return GetSatelliteSet(L"lock/qzss/sat", out); }
  void SetQzssLockSat(const SatelliteSet& set) { SetSatelliteSet(L"lock/qzss/sat", set); }
  bool GetQzssPosSat(SatelliteSet& out) { return GetSatelliteSet(L"pos/qzss/sat", out); }
  void SetQzssPosSat(const SatelliteSet& set) { SetSatelliteSet(L"pos/qzss/sat", set); }
  bool GetQzssLockSaif(SatelliteSet& out) { return GetSatelliteSet(L"lock/qzss/saif", out); }
  void SetQzssLockSaif(const SatelliteSet& set) { SetSatelliteSet(L"lock/qzss/saif", set); }
  bool GetWaasLockSat(SatelliteSet& out) { return GetSatelliteSet(L"lock/waas/sat", out); }
  void SetWaasLockSat(const SatelliteSet& set) { SetSatelliteSet(L"lock/waas/sat", set); }
  bool GetSbasPosSat(SatelliteSet& out) { return GetSatelliteSet(L"pos/sbas/sat", out); }
  void SetSbasPosSat(const SatelliteSet& set) { SetSatelliteSet(L"pos/sbas/sat", set); }
  bool GetIrnssLockSat(SatelliteSet& out) { return GetSatelliteSet(L"lock/irnss/sat", out); }
  void SetIrnssLockSat(const SatelliteSet& set) { SetSatelliteSet(L"lock/irnss/sat", set); }
  bool GetIrnssPosSat(SatelliteSet& out) { return GetSatelliteSet(L"pos/irnss/sat", out); }
  void SetIrnssPosSat(const SatelliteSet& set) { SetSatelliteSet(L"pos/irnss/sat", set); }

  // The QZSS L6 satellites: read as a satellite set ("print,lock/qzss/l6/sat:on", cache mode 1)
  // and written with their numbers ("set,lock/qzss/l6/sat,{193=y,194=n}").
  bool GetQzssL6SatLock(SatelliteSet& out);
  void SetQzssL6SatLock(const SatelliteSet& set);

  // Signal lock lists "{on,off}": a reply with another count of elements gives all false; an
  // element other than on/off raises "{2,,value out of range}".
  template <std::size_t N>
  std::array<bool, N> GetLockList(std::wstring_view path) {
    std::array<bool, N> states{};
    const std::vector<bool> read = ReadLockList(path, N);
    for (std::size_t i = 0; i < N && i < read.size(); ++i) states[i] = read[i];
    return states;
  }
  template <std::size_t N>
  void SetLockList(std::wstring_view path, const std::array<bool, N>& states) {
    WriteLockList(path, std::vector<bool>(states.begin(), states.end()));
  }
  // The elements of the list, all false unless the reply holds exactly `count` of them.
  std::vector<bool> ReadLockList(std::wstring_view path, std::size_t count);
  void WriteLockList(std::wstring_view path, const std::vector<bool>& states);
  std::array<bool, 2> GetGpsPCodeLock() { return GetLockList<2>(L"lock/gps/pcode"); }
  void SetGpsPCodeLock(const std::array<bool, 2>& states) { SetLockList(L"lock/gps/pcode", states); }
  std::array<bool, 2> GetGpsL2cLock() { return GetLockList<2>(L"lock/gps/l2c"); }
  void SetGpsL2cLock(const std::array<bool, 2>& states) { SetLockList(L"lock/gps/l2c", states); }
  std::array<bool, 2> GetGpsL5Lock() { return GetLockList<2>(L"lock/gps/l5"); }
  void SetGpsL5Lock(const std::array<bool, 2>& states) { SetLockList(L"lock/gps/l5", states); }
  std::array<bool, 2> GetGlonassPCodeLock() { return GetLockList<2>(L"lock/glo/pcode"); }
  void SetGlonassPCodeLock(const std::array<bool, 2>& states) { SetLockList(L"lock/glo/pcode", states); }
  std::array<bool, 3> GetGalileoE5Lock() { return GetLockList<3>(L"lock/galileo/E5"); }
  void SetGalileoE5Lock(const std::array<bool, 3>& states) { SetLockList(L"lock/galileo/E5", states); }
  std::array<bool, 3> GetGalileoE6Lock() { return GetLockList<3>(L"lock/galileo/E6"); }
  void SetGalileoE6Lock(const std::array<bool, 3>& states) { SetLockList(L"lock/galileo/E6", states); }
  std::array<bool, 3> GetBeiDouB2Lock() { return GetLockList<3>(L"lock/beidou/signal/b2"); }
  void SetBeiDouB2Lock(const std::array<bool, 3>& states) { SetLockList(L"lock/beidou/signal/b2", states); }
  std::array<bool, 2> GetQzssL1cLock() { return GetLockList<2>(L"lock/qzss/l1c"); }
  void SetQzssL1cLock(const std::array<bool, 2>& states) { SetLockList(L"lock/qzss/l1c", states); }
  std::array<bool, 2> GetQzssL2cLock() { return GetLockList<2>(L"lock/qzss/l2c"); }
  void SetQzssL2cLock(const std::array<bool, 2>& states) { SetLockList(L"lock/qzss/l2c", states); }
  std::array<bool, 2> GetQzssL5Lock() { return GetLockList<2>(L"lock/qzss/l5"); }
  void SetQzssL5Lock(const std::array<bool, 2>& states) { SetLockList(L"lock/qzss/l5", states); }
  // The second element of "lock/gps/l1c"; written with the first "off".
  bool GetGpsL1cLock() { return GetLockList<2>(L"lock/gps/l1c")[1]; }
  void SetGpsL1cLock(bool on) { SetLockList<2>(L"lock/gps/l1c", {false, on}); }

  // SBAS channel n (1 or 2): "waas/<n>/sat" is PRN x 100 + GPS number, 0 for a channel that is off.
  void GetSbasSatellite(int channel, std::uint8_t& prn, std::uint8_t& gps);
  void SetSbasSatellite(int channel, int prn, int gps);
  // "waas/<n>/ion": a leading 1 or 2 gives that value, anything else 0.
  zqv::IonoCorrections::EIonoCorrections GetSbasIono(int channel);
  void SetSbasIono(int channel, zqv::IonoCorrections::EIonoCorrections value);

  struct LBAND_SATELLITE {
    std::uint32_t frequency = 0;  // Hz
    std::uint16_t symbolRate = 0;
    std::uint16_t serviceId = 0;
    std::uint16_t scrambler = 0;
    pellard::ustring name;
    double longitude = 0;
  };
  // "print,lband/satlist" (cache mode 0): one satellite per brace element of exactly six fields
  // whose numbers are in range; any other element is skipped. The list is emptied first.
  void GetLBandSatellites(std::vector<LBAND_SATELLITE>& out);
  // "omni/vbs/sub/gdate", "omni/hp/sub/gdate": "yyyy-mm-dd"; a reply without the three numbers
  // raises pellard::CWinException 13.
  pellard::SYSTEMTIME GetOmniVbsSubscriptionDate();
  pellard::SYSTEMTIME GetOmniHpSubscriptionDate();
  // Whether "print,lock/beidou/sat/1" is answered; false on an error reply, other errors pass.
  bool HasBeiDouLock();
  // The same for "print,lock/galileo/sat/1".
  bool HasGalileoLock();
  // GPS and GLONASS in the pair "pos/sys" ("{on,off}", cache mode 1): a reply of other than two
  // items raises pellard::CWinException 87. Each write reads the pair again and sends
  // "set,pos/sys,{<gps>,<glonass>}" with the other system as the receiver holds it now.
  bool GetPosSysGps() { return ReadPosSys()[0]; }
  bool GetPosSysGlonass() { return ReadPosSys()[1]; }
  void SetPosSysGps(bool on);
  void SetPosSysGlonass(bool on);
  // 2 when the receiver has lock/irnss/sat/8, 1 when it has lock/irnss/sat/1, else 0.
  int GetIrnssLockKind();
  // The leading version numbers of the main firmware version text ("rcv/ver/main").
  zqv::FW_VERSION GetFirmwareVersion();
  // The serial ports ("dev/ser") as GetPorts finds them.
  void GetSerialPorts(std::set<zqv::EDev>& out, bool fromDevListing = false, bool fromParDev = true,
                      bool fromParOut = false) {
    GetPorts(L"dev/ser", out, fromDevListing, fromParDev, fromParOut);
  }
  // --- receiver information ----------------------------------------------------------------------
  // One reading per row of rows_info.h; the value comes back as the row's kind says.
  double PrintPwrCharger() { return Get<double>(mate::P::PwrCharger); }
  double PrintPwrBoard() { return Get<double>(mate::P::PwrBoard); }
  double PrintPwrExt() { return Get<double>(mate::P::PwrExt); }
  double PrintPwrExtbat() { return Get<double>(mate::P::PwrExtbat); }
  double PrintPwrBatA() { return Get<double>(mate::P::PwrBatA); }
  double PrintPwrBatB() { return Get<double>(mate::P::PwrBatB); }
  int PrintPwrPbBatACap() { return Get<int>(mate::P::PwrPbBatACap); }
  int PrintPwrPbBatBCap() { return Get<int>(mate::P::PwrPbBatBCap); }
  int PrintPwrChargeLevel() { return Get<int>(mate::P::PwrChargeLevel); }
  std::int64_t PrintDevBlkAFree() { return Get<std::int64_t>(mate::P::DevBlkAFree); }
  // The largest block the receiver's data transfer takes (a reply without a number raises).
  int PrintDtpMaxbs() { return Get<int>(mate::P::DtpMaxbs); }
  // A drive's state through zqv::DriveStateTable (0 off, 1 used, 2 mounting ... 6 checking).
  int GetDriveMount(wchar_t letter) { return Get<int>(mate::P::DriveMount, mate::ParamArg::Letter(letter)); }
  // "set,dev/blk/<letter>/mount,<text>" with the text of zqv::OffOnExportTable (0 off, 1 on, 2
  // export); a value outside the table is sent as "off".
  void SetDriveMount(wchar_t letter, int state);
  // The drive letters: only 'a' with an extension board, else the one-letter children of
  // "/par/dev/blk" after "list,/par/dev/blk" (cache mode 2).
  std::set<wchar_t> GetDriveLetters();
  std::int64_t PrintDevBlkASize() { return Get<std::int64_t>(mate::P::DevBlkASize); }
  std::int64_t PrintDevBlkABlockSize() { return Get<std::int64_t>(mate::P::DevBlkABlockSize); }
  std::int64_t PrintDevBlkABlocks() { return Get<std::int64_t>(mate::P::DevBlkABlocks); }
  std::int64_t PrintDevBlkAMaxFiles() { return Get<std::int64_t>(mate::P::DevBlkAMaxFiles); }
  int PrintPwrPbCpuTemp() { return Get<int>(mate::P::PwrPbCpuTemp); }
  double PrintDevThermoOut() { return Get<double>(mate::P::DevThermoOut); }
  int PrintCpuFrq() { return Get<int>(mate::P::CpuFrq); }
  pellard::ustring PrintAppOsBuild() { return Get<pellard::ustring>(mate::P::AppOsBuild); }
  pellard::ustring PrintAppOsVersion() { return Get<pellard::ustring>(mate::P::AppOsVersion); }
  pellard::ustring PrintRcvVerCellImei() { return Get<pellard::ustring>(mate::P::RcvVerCellImei); }
  pellard::ustring PrintRcvVerCellFw() { return Get<pellard::ustring>(mate::P::RcvVerCellFw); }
  int PrintMcDozerImuPcbRevision() { return Get<int>(mate::P::McDozerImuPcbRevision); }
  int PrintMcDozerImuFwRevision() { return Get<int>(mate::P::McDozerImuFwRevision); }
  int PrintMcDozerBladeImuPcbRevision() { return Get<int>(mate::P::McDozerBladeImuPcbRevision); }
  int PrintMcDozerBladeImuFwRevision() { return Get<int>(mate::P::McDozerBladeImuFwRevision); }
  int PrintMcDozerBodyImuPcbRevision() { return Get<int>(mate::P::McDozerBodyImuPcbRevision); }
  int PrintMcDozerBodyImuFwRevision() { return Get<int>(mate::P::McDozerBodyImuFwRevision); }
  int PrintMcDozerFrameImuPcbRevision() { return Get<int>(mate::P::McDozerFrameImuPcbRevision); }
  int PrintMcDozerFrameImuFwRevision() { return Get<int>(mate::P::McDozerFrameImuFwRevision); }
  pellard::ustring PrintRcvVerHimuSn() { return Get<pellard::ustring>(mate::P::RcvVerHimuSn); }
  pellard::ustring PrintRcvVerHimuHw() { return Get<pellard::ustring>(mate::P::RcvVerHimuHw); }
  pellard::ustring PrintRcvVerHimuFw() { return Get<pellard::ustring>(mate::P::RcvVerHimuFw); }
  int PrintRcvVerPowHw() { return Get<int>(mate::P::RcvVerPowHw); }
  pellard::ustring PrintRcvVerPowFw() { return Get<pellard::ustring>(mate::P::RcvVerPowFw); }
  pellard::ustring PrintExtRcvVerMain() { return Get<pellard::ustring>(mate::P::ExtRcvVerMain); }
  pellard::ustring PrintExtRcvVerHw() { return GetExtHardwareVersion(); }
  int PrintRcvVerHw() { return Get<int>(mate::P::RcvVerHw); }
  pellard::ustring PrintVpsDecPac() { return Get<pellard::ustring>(mate::P::VpsDecPac); }
  pellard::ustring PrintRcvVendor() { return Get<pellard::ustring>(mate::P::RcvVendor); }
  pellard::ustring PrintRcvVerMain() { return Get<pellard::ustring>(mate::P::RcvVerMain); }
  pellard::ustring PrintRcvVerBoard() { return GetBoardVersion(); }
  pellard::ustring PrintRcvId() { return Get<pellard::ustring>(mate::P::RcvId); }
  pellard::ustring PrintRcvSn() { return Get<pellard::ustring>(mate::P::SerialNumberText); }
  pellard::ustring PrintRcvModel() { return Get<pellard::ustring>(mate::P::ModelText); }
  pellard::ustring GetCoreState(unsigned core) {
    return Get<pellard::ustring>(mate::P::CoreState, mate::ParamArg::Number(static_cast<int>(core)));
  }
  pellard::ustring GetCoreMode(unsigned core) {
    return Get<pellard::ustring>(mate::P::CoreMode, mate::ParamArg::Number(static_cast<int>(core)));
  }
  pellard::ustring GetBootDataTimestamp(unsigned core) {
    return Get<pellard::ustring>(mate::P::BootDataTimestamp, mate::ParamArg::Number(static_cast<int>(core)));
  }
  bool IsBootDataValid(unsigned core) {
    return Get<bool>(mate::P::BootDataValid, mate::ParamArg::Number(static_cast<int>(core)));
  }
  bool IsRtcValid() { return Get<bool>(mate::P::RtcValid); }
  // "UserID" as an unsigned number (a negative reply wraps, as the receiver's own tools read it).
  std::uint32_t GetUserId();
  // "rcv/mem" (KB) in bytes; 64 bits, so memories of 4 GiB and more come out whole. A negative
  // reply is refused.
  std::uint64_t GetMemorySize();
  // "rcv/uptime": whole seconds, or "[<days>d ]HH:MM:SS"; other text is refused.
  pellard::CSystemTimeSpan GetUptime();
  // "load": the number of the "LOAD" entry of "{LOAD=n,...}" (name in any letter case), or a plain
  // number; other text is refused.
  unsigned GetLoad();
  // "dev/rtc/time": six numbers (year, month, day, hour, minute, second) with any separators
  // between them; out stays cleared for any other reply.
  void GetRtcTime(pellard::CSystemTime& out);
  // "time/utc" as "yyyy-mm-dd,hh:mm:ss.fff" (the milliseconds optional); with clamp a second above
  // 59 (a leap second) is stored as 59. Out stays cleared for any other reply.
  void GetUtcTime(pellard::CSystemTime& out, bool clamp);
  // "rcv/bootdata/cpu/<n>/sha/value", or "rcv/ver/bootdata/cpu/<n>/hash" when the receiver lacks
  // the first (pellard::CCommException); the second's exception when it lacks both.
  pellard::ustring GetBootDataHash(unsigned core);
  // The diagnostics report: one section per query of DiagnosticsQueries(), each the command line,
  // CR LF, the reply with the values of secret parameters (pellard::IsSecretPath) written "***",
  // and CR LF CR LF. A query the receiver refuses (pellard::CCommException) leaves its section
  // out; any other error (time-out, cancel) leaves the call.
  pellard::ustring DumpDiagnostics();
  static std::vector<pellard::ustring> DiagnosticsQueries();

  // Which of the receiver's message sets GetMessageSets keeps: the default sets ("def*") and the
  // others.
  enum EMessageSets : unsigned { SETS_DEFAULT = 1, SETS_OTHER = 2, SETS_ALL = 3 };
  // The names of the message sets under "/msg" ("list,/msg", cache mode 2), in the receiver's
  // order, as the filter asks; "rtk" is never one of them. The list is emptied first.
  void GetMessageSets(std::vector<pellard::ustring>& out, unsigned filter);
  // The period in milliseconds a recording of the set at path gets: the given period in seconds,
  // or with 0 the shortest positive period among the set's messages (listed, then each schedule
  // printed; 5 s when none has one). Truncated to whole milliseconds, kept within 50..5000 and
  // rounded down to a multiple of 50.
  int GetShortestMessagePeriod(std::wstring_view path, double period);

  // "dm,/<port>" with a reply time-out of 20000 ms.
  // timeoutMs: the reply's bound (a receiver draining its stream may need all of the default).
  void DisableMessages(zqv::EDev port, std::uint32_t timeoutMs = kDisableMessagesTimeoutMs);
  // "em,/<port>,<name>" when the schedule's text is empty, else "em,/<port>,<name>:{<schedule>}",
  // the schedule's text in the form given (trailing absent parts trimmed unless AllParts).
  void EnableMessage(zqv::EDev port, std::wstring_view name, const zqv::MSG_SCHEDULE_OPT& schedule = {},
                     zqv::MSG_SCHEDULE_OPT::Form form = zqv::MSG_SCHEDULE_OPT::Form::Trimmed);
  // What a serial port's list row shows, from one "print,<port>:on" ({name=value,...}): its input
  // mode, baud rate and RTS/CTS taken by name; a missing or unreadable item is refused (87).
  struct PORT_SETTINGS {
    zqv::IMode::EIMode imode = zqv::IMode::none;
    zqv::EBaudRate rate = zqv::BAUD_115200;
    bool rtscts = false;
  };
  PORT_SETTINGS GetPortSettings(zqv::EDev port);
  // The messages output on the port ("print,out/<port>:on"), in reply order; the list is emptied
  // first. A malformed schedule raises 87.
  void GetPortMessages(zqv::EDev port, std::vector<zqv::MSG>& out);
  // "dm,/<port>" (default time-out), then "em,/<port>,<name>:{<schedule>}" for each message in
  // order; an error ends the sequence.
  void SetPortMessages(zqv::EDev port, const std::vector<zqv::MSG>& messages);
  // "em,/<port>,<name>:{<period>,<phase>,<count>,0x<flags>}" with the schedule's full text.
  void EnablePortMessage(zqv::EDev port, const zqv::MSG& message);

  // The port's routing table from "print,<port>/wyn:on" (never from the cache, no checksum):
  // {stream={mode=..,id=..,skip=..,port=".."},...}. An entry that lacks one of the four, or a
  // reply that does not parse, raises 87. id -1 is "any value"; an empty port is This.
  void GetRoutes(zqv::EDev port, zqv::AIM_Routes& out);
  // "set,<port>/wyn/<stream>/mode|id|skip|port,<value>" (never from the cache, no checksum): the
  // mode's command text, the id or -1, "y" or "n", and the destination quoted with its leading
  // "/" ("" for This).
  void SetRouteMode(zqv::EDev port, std::uint8_t stream, zqv::AIMMode::EAIMMode mode);
  void SetRouteId(zqv::EDev port, std::uint8_t stream, std::optional<std::uint8_t> id);
  void SetRouteSkip(zqv::EDev port, std::uint8_t stream, bool skip);
  void SetRoutePort(zqv::EDev port, std::uint8_t stream, zqv::EDev destination);
  // A serial port's whole line in one command line of five sets: rate, rtscts, stops, parity and
  // bits. The port that carries the connection may change its line before its reply is out: with
  // connectionPort a time-out is taken as done; on any other port it is an error as ever.
  void SetSerialPortSettings(zqv::EDev port, zqv::EBaudRate rate, bool rtscts, zqv::EStopBits stops,
                             zqv::EParity parity, zqv::EByteSize bits, bool connectionPort);

  // The "rate", "rtscts", "bits", "parity" and "stops" the set has, as set commands joined with
  // ";" in one command line. Port 0 means the port the set's "port" property names (87 when it has
  // none or names no port of the table).
  void ApplyPortProperties(zqv::EDev port, const std::shared_ptr<IPropertySet>& settings);
  // The same line from a set with the handheld's DCB names: "BaudRate", "fOutxCtsFlow",
  // "ByteSize", "Parity" and "StopBits" (only those the set has); port 1 is the current port.
  void ApplySerialSettings(zqv::EDev port, const std::shared_ptr<IPropertySet>& dcbSettings);
  // Bridges ports a and b, one set command a step: echo wrapping off on b and a; input mode
  // "none" on b and "cmd" on a; a's echo to dev/null; the echo-off text (quoted) on b and a; b's
  // serial settings from the set's "rate", "rtscts", "bits", "parity" and "stops" when a set is
  // given and b is a serial port; input mode "echo" on b and a; b echoing into a and a into b. From
  // then on whatever comes in on either port goes out on the other until the echo-off text
  // arrives. Failures raise; the steps before stay.
  void ApplySerialPropertySet(zqv::EDev a, zqv::EDev b, std::wstring_view echoOff,
                              const std::shared_ptr<IPropertySet>& settings);
  // A receiver port's settings read with "print,<port>:on" (cache mode 0, checksum): rate (115200
  // when absent), rtscts, bits (8), parity and stops, built as GetPortProperties builds them with
  // 921600 as the largest rate (the receiver tells none). Errors propagate.
  void GetSerialPropertySet(zqv::EDev port, std::shared_ptr<IPropertySet>& out);
  // The settings of a receiver port as a property set: "port" (read-only, the port's path); for
  // the serial ports 100 to 103 also "rate" (options 300 up to highestRate), "bits" (5-8), "parity"
  // (0-4), "stops" (0 one, 2 two) and "rtscts" (VT_BOOL), holding the block's values; access 1
  // makes these read-only.
  // Needs no receiver.
  static std::shared_ptr<IPropertySet> GetPortProperties(zqv::EDev port, const pellard::DCB& dcb,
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

  // --- communication slots (0 to 3: com/a to com/d; any other slot raises 87) ----------------------
  pellard::ustring GetComId(int slot);
  void SetComId(int slot, std::wstring_view id);
  // "set,com/<x>/clr,y": the receiver drops the slot's driver (id, variables, profiles, scripts).
  void ClearComSlot(int slot);
  // One of the driver's numbered receiver variables, quoted and escaped.
  void SetComVariableValue(int slot, int number, std::wstring_view text);
  void SetComVariableName(int slot, int number, std::wstring_view text);
  // The size of "/com/<x>/script/<name>" or "/com/<x>/profile/<name>"; a missing file is the
  // receiver's error (pellard::CCommException).
  std::int64_t GetComScriptInfo(int slot, std::wstring_view name);
  std::int64_t GetComProfileInfo(int slot, std::wstring_view name);
  // The slot's live driver: its state ("cur/state" through the ComState wrapper, a text outside
  // it off), its report and current script, and the profile it runs (unquoted; cache mode 0).
  zqv::ComState::EComState GetComState(int slot);
  pellard::ustring GetComCurrentReport(int slot);
  pellard::ustring GetComProfile(int slot);
  pellard::ustring GetComCurrentScript(int slot);
  // The slot's profile and script names in the receiver's order: the braces off, split at commas
  // outside quotes and nested braces, each unquoted. A list that does not split gives none.
  void GetComProfiles(int slot, std::vector<pellard::ustring>& out);
  void GetComScripts(int slot, std::vector<pellard::ustring>& out);
  // The driver's numbered variables ("var:on"): an entry without its name or value is skipped;
  // a list that is unbalanced, or a number that is no decimal of 0 to 255, leaves the map empty.
  struct COM_VARIABLE {
    pellard::ustring name;
    pellard::ustring value;
    bool operator==(const COM_VARIABLE&) const = default;
  };
  using ComVariables = std::map<std::uint8_t, COM_VARIABLE>;
  void GetComVariables(int slot, ComVariables& out);
  // "set,com/<x>/mode,on|off": the current profile started or stopped.
  void SetComMode(int slot, bool on);
  // "set,com/<x>/profile,"<name>"" (escaped): the profile the slot runs next.
  void SetComProfile(int slot, std::wstring_view name);
  // Stops what the slot runs: its port (as the slot's id names it, else zqv::ComIndexToDev) made
  // quiet, the internal modems wired to that port switched off, the slot's mode set off when its
  // "cur/state" is "running"; then the wait of ReleasePort (1223 on cancel, 1460 after
  // kReleasePortTimeoutMs).
  void StopComDriver(int slot);
  // Aligns the handheld's serial port with the receiver: hardware flow control when adjustFlow,
  // the fastest common rate when adjustRate (115200 with capRate or an extension board), then
  // re-synchronises by pinging. Does nothing for a device behind another receiver's port or a
  // port that is not serial. A port without an address raises 87.
  void AdjustHostPort(bool adjustRate, bool adjustFlow, bool capRate, RATE_CHANGE& rate, FLOW_CHANGE& flow);

 protected:
  // The notice a command is completed through (tests make one that cannot be waited on).
  virtual std::shared_ptr<INoticeOverlapped> CreateNotice();

 private:
  // A calibration date row's reply in either of its forms (CWinException 13 for anything else).
  pellard::SYSTEMTIME CalibrationDate(const mate::PARAM& row);
  // An Enum row's value when the reply is one of the enum's texts; any other reply is refused.
  template <class E>
  E GetStrictEnum(const mate::PARAM& row) {
    const pellard::ustring text = GetValueText(row);
    const zqv::VALUE_ENTRY* entry = zqv::ReceiverEnumTraits<E>::Table().FindByPath(text);
    if (!entry) mate::ThrowOutOfRange(mate::ReadCommand(row, {}));
    return static_cast<E>(entry->value);
  }
  // command (cache mode 0, default time-out, never re-sent), after one ping when asked: true on a
  // reply, false on 1460.
  bool SendMaintenance(std::wstring_view command, bool ping);
  std::array<bool, 2> ReadPosSys();
  // "{east,north,height}" of the row read into a record by name; anything else refused.
  zqv::POS_NEH ReadNeh(const mate::PARAM& row, const mate::ParamArg& arg);
  // A position text of the row; a reply not of its form is refused ("{2,,value out of range}").
  zqv::POS_XYZ ReadXyz(const mate::PARAM& row, const mate::ParamArg& arg);
  zqv::POS_GEO ReadGeo(const mate::PARAM& row, const mate::ParamArg& arg);
  // The names of a listing: braces stripped, split at commas, a child folder's "={...}" dropped;
  // pellard::CWinException 87 when it does not parse.
  static void ParseListing(pellard::ustring list, std::vector<pellard::ustring>& out);
  // The tree's mode row; 87 for a tree without one.
  static const mate::PARAM& ModeRow(const mate::BT_DEVICE_TREE& tree);
  // A modem or slot switched off, and the row whose text tells whether it still runs.
  struct Stopping {
    const mate::PARAM* state;
    wchar_t channel;
  };
  // Switches off the internal modems wired to the port whose mode is on.
  void SwitchOffModemsOn(zqv::EDev port, std::vector<Stopping>& stopping);
  // Asks the states every kReleasePortPollMs until none runs (1223 on cancel, 1460 at the bound).
  void WaitForStop(const std::vector<Stopping>& stopping);
  // The slot's letter; 87 for a slot that does not exist.
  static wchar_t ComLetter(int slot);
  // A list row of the slot split into unquoted names (GetComProfiles, GetComScripts).
  void GetComNames(const mate::PARAM& row, int slot, std::vector<pellard::ustring>& out);
  // The reply as it came, without trimming.
  pellard::ustring ExecuteRaw(const ISession::COMMAND& command);
  // The row's read command sent as the row says; the reply as it came (commandText: what was sent).
  pellard::ustring ReadReply(const mate::PARAM& row, const mate::ParamArg& arg, pellard::ustring& commandText);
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
