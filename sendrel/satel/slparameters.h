// The Satel radios' settings: CUhfParameter is the one reader and writer of an SL value — the
// query "X?" answered up to its terminator ("\r", "MHz", "dBm", "mW", " ms"), the setting "X=v"
// answered "OK". How an answer picks its option is a mode of the parameter: the answer as the
// value; the first option whose command text the answer begins with, case ignored ("20.0 kHz" ->
// 2000); or the first option whose value text or description is the whole answer, case ignored
// ("12.5 kHz" or "1250" -> 1250; none: the value stays), which also writes the plain value text
// whatever the hexadecimal flag says.
// Only where the wire form itself differs is there a class of its own: the port rate
// ("SL%B=19200,8,N,1"), the call sign ("SL@C=1,15,ABC") and the four addresses ("SL#A=...").
// The channel list and the firmware version are read by functions, not parameters.
//
// A read that gets no answer keeps the value it had, so that the next write does not send an
// empty text over the radio's own. Text never goes out with a control character in it (87).
//
// Rows: SlRow is one parameter as plain values (its option table SlValue rows), so a model's
// parameters are a constexpr table; MakeParameter turns a row into its object.
//
// Thread safety: as CModemParameter.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sendrel/modem/modemparameter.h"
#include "sendrel/satel/slprotocol.h"

namespace corvel::SATELLINE_3AS {

// One option as plain values: a number, or a text where text is given.
struct SlValue {
  long long number;
  const wchar_t* text;  // null: the number
  const wchar_t* display;
  const wchar_t* command;  // what the radio's answer begins with (may be empty)
  std::uint8_t level;
};

std::vector<CModemParameter::ValueEntry> EntriesOf(std::span<const SlValue> values);

class CUhfParameter : public CModemParameter {
 public:
  enum class Match { Value, CommandPrefix, Described };

  CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id, int access,
                pellard::VARTYPE vt, int flags, std::uint8_t pl);
  CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id, int access,
                pellard::VARTYPE vt, int flags, std::uint8_t pl, const pellard::Variant& min,
                const pellard::Variant& max, Match match = Match::Value);
  CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id, int access,
                pellard::VARTYPE vt, int flags, std::uint8_t pl, std::span<const ValueEntry> table,
                Match match = Match::Value);

  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;

  const pellard::ustring& GetCommand() const { return m_command; }
  const pellard::ustring& GetTerminator() const { return m_terminator; }
  // A value the radio holds that its options do not name (a frequency outside the channel list)
  // becomes an option of its own and is shown, rather than nothing.
  void ShowUnlisted() { m_showUnlisted = true; }

 protected:
  // The answer to the query (empty when the radio stays silent).
  pellard::ustring Ask(CModemStream& stream) const;
  // The value as the setting carries it; 87 for text with a control character.
  pellard::ustring SettingText() const;

 private:
  pellard::ustring m_command;
  pellard::ustring m_terminator;
  Match m_match = Match::Value;
  bool m_showUnlisted = false;
};

// "SL%B": "9600,8,N,1" read as 9600, written "SL%B=19200,8,N,1", answered "OK".
class CBaudRate : public CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;
  // The rate the last write set and the radio took (none before one or after a failed one).
  std::optional<unsigned> Acknowledged() const { return m_acknowledged; }
  void ForgetAcknowledged() { m_acknowledged.reset(); }

 private:
  std::optional<unsigned> m_acknowledged;
};

// "SL@C": "1,15,ABC" read as "ABC", "0,15," as ""; written "SL@C=1,15,ABC" or "SL@C=0,15,".
class CCallSign : public CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;
};

// "SL#A": the four addresses RX1, RX2, TX1, TX2 as hexadecimal groups; the address parameters
// themselves do no radio I/O. Written only when all four hold values.
class CAddressesProto : public CUhfParameter {
 public:
  using CUhfParameter::CUhfParameter;
  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;
  void SetAddresses(std::vector<std::shared_ptr<CModemParameter>> rx1Rx2Tx1Tx2) { m_addresses = std::move(rx1Rx2Tx1Tx2); }

 private:
  std::vector<std::shared_ptr<CModemParameter>> m_addresses;
};

// The radio's channel list ("SL!C?", then "SL!F?n" for each), in the radio's order.
std::vector<CModemParameter::ValueEntry> ReadChannels(CModemStream& stream);
// The firmware version ("SL%V?"); false (and 0.0) when it cannot be parsed.
bool ReadVersion(CModemStream& stream, SoftVersion& version, pellard::ustring* text = nullptr);

// --- a model's parameters as rows ------------------------------------------------------------
// Channels: the options are the radio's channel list; Protocols: those of the protocol table the radio
// lists ("SL@E?"; "ERROR": all); Range: bounded by the radio's frequency range. StoredChannels
// (the radio's numbered channels, options from the radio) and OutputPower (a power never written
// as 0) are kinds a model makes itself (CSlParameterList's maker).
enum class SlKind : std::uint8_t {
  Group,
  Plain,
  Prefix,
  BaudRate,
  CallSign,
  Addresses,
  Channels,
  Protocols,
  Range,
  StoredChannels,
  OutputPower
};
// Unlisted: a parameter other rows use (the transmit addresses of "SL#A") that is not shown.
// Bluetooth: shown only when the version answer shows a Bluetooth module (SlLists::bluetooth;
// Passes, which sees only the version number, gives false).
enum class SlGate : std::uint8_t { Always, Above338, Above358, Unlisted, Bluetooth };

struct SlRow {
  const wchar_t* id;
  const wchar_t* command;  // empty: no radio I/O
  const wchar_t* terminator;
  pellard::VARTYPE vt;
  int access;
  int flags;
  std::uint8_t pl;
  int order;
  SlKind kind;
  std::span<const SlValue> values;  // empty: none
  bool ranged;
  long long min;
  long long max;
  SlGate gate;
};

bool Passes(SlGate gate, const SoftVersion& version);
// The row's parameter; options, where given, stand for the row's own value table. optionMatch:
// how the answer picks an option (a Prefix row always matches by prefix).
std::shared_ptr<CModemParameter> MakeParameter(const SlRow& row,
                                               const std::vector<CModemParameter::ValueEntry>* options = nullptr,
                                               CUhfParameter::Match optionMatch = CUhfParameter::Match::Value);

// The rows every SL model's list begins with: the group "General" and the radio's identity.
inline constexpr SlRow kSlIdentityRows[] = {
    {L"General", L"", L"", pellard::VT_EMPTY, CProperty::ACCESS_READ_ONLY, 0, 0, 0, SlKind::Group, {}, false, 0, 0,
     SlGate::Always},
    {L"Model", L"SL%D", L"\r", pellard::VT_BSTR, CProperty::ACCESS_READ_ONLY, 0, 0, 0, SlKind::Plain, {}, false, 0, 0,
     SlGate::Always},
    {L"Hardware Version", L"SL!H", L"\r", pellard::VT_BSTR, CProperty::ACCESS_READ_ONLY, 0, 0, 0, SlKind::Plain, {},
     false, 0, 0, SlGate::Always},
    {L"Firmware Version", L"SL%V", L"\r", pellard::VT_BSTR, CProperty::ACCESS_READ_ONLY, 0, 0, 0, SlKind::Plain, {},
     false, 0, 0, SlGate::Always},
    {L"Product Code", L"SL%C", L"\r", pellard::VT_BSTR, CProperty::ACCESS_READ_ONLY, 0, 0, 0, SlKind::Plain, {},
     false, 0, 0, SlGate::Always},
    {L"Serial Number", L"SL%S", L"\r", pellard::VT_BSTR, CProperty::ACCESS_READ_ONLY, 0, 0, 0, SlKind::Plain, {},
     false, 0, 0, SlGate::Always},
};

// A model's rows as one table: its parts one after the other.
template <std::size_t... N>
constexpr std::array<SlRow, (N + ...)> JoinRows(const SlRow (&... parts)[N]) {
  std::array<SlRow, (N + ...)> rows{};
  std::size_t at = 0;
  ((std::copy(parts, parts + N, rows.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return rows;
}

// The value tables the SL models share.
inline constexpr SlValue kSlProtocols[] = {
    {0, nullptr, L"Satel 3AS", nullptr, 0},    {1, nullptr, L"PDL 4FSK", nullptr, 0},
    {2, nullptr, L"PDL GMSK", nullptr, 0},     {5, nullptr, L"PacCrest FST", nullptr, 0},
    {3, nullptr, L"TrimTalk (P)", nullptr, 0}, {4, nullptr, L"TrimTalk (T)", nullptr, 0}};
inline constexpr SlValue kSlFec[] = {{0, nullptr, L"Off", nullptr, 0}, {1, nullptr, L"On", nullptr, 0}};
inline constexpr SlValue kSlAddressing[] = {{0, nullptr, L"Off", nullptr, 0}, {1, nullptr, L"On", nullptr, 0}};
inline constexpr SlValue kSlSpacings[] = {{1250, nullptr, L"12.5", L"12.5", 0},
                                          {2000, nullptr, L"20.0", L"20.0", 0},
                                          {2500, nullptr, L"25.0", L"25.0", 0}};
inline constexpr SlValue kSlFcsModes[] = {{0, L"O", L"OFF", nullptr, 0},
                                          {0, L"M", L"TX Master", nullptr, 0},
                                          {0, L"S", L"RX Slave", nullptr, 0},
                                          {0, L"R", L"RX/TX Repeater", nullptr, 0},
                                          {0, L"E", L"TX Master + Repeater", nullptr, 0},
                                          {0, L"H", L"RX Slave + Repeater", nullptr, 0}};

// Runs of rows the SATELLINE-3AS and the EASy-35W have alike, joined with their own rows.
namespace sl_rows {
constexpr int kFull = CProperty::ACCESS_FULL;
constexpr int kRo = CProperty::ACCESS_READ_ONLY;
using K = SlKind;
using G = SlGate;
inline constexpr SlRow kCallSignAndThreshold[] = {
    {L"Call Sign", L"SL@C", L"\r", pellard::VT_BSTR, kFull, 0, 0, 1, K::CallSign, {}, true, 0, 16, G::Above358},
    {L"Signal Threshold, dBm", L"SL@T", L"dBm", pellard::VT_I1, kFull, 0, 2, 0, K::Plain, {}, true, -118, -80, G::Always},
};
inline constexpr SlRow kAddresses[] = {
    {L"Addresses", L"SL#A", L"\r", pellard::VT_BSTR, kFull, 0, 3, 0, K::Addresses, {}, false, 0, 0, G::Always},
    {L"TX Delay, ms", L"SL@D", L" ms", pellard::VT_UI2, kFull, 0, 2, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"TX Addressing", L"SL#Q", L"\r", pellard::VT_UI1, kFull, 0, 0, 0, K::Plain, kSlAddressing, false, 0, 0, G::Always},
    {L"TX1 Address, hex", L"", L"", pellard::VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"TX2 Address, hex", L"", L"", pellard::VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"RX Addressing", L"SL#W", L"\r", pellard::VT_UI1, kFull, 0, 0, 0, K::Plain, kSlAddressing, false, 0, 0, G::Always},
    {L"RX1 Address, hex", L"", L"", pellard::VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"RX2 Address, hex", L"", L"", pellard::VT_UI2, kFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"FCS", L"", L"", pellard::VT_EMPTY, kRo, 0, 0, 0, K::Group, {}, false, 0, 0, G::Always},
    {L"FCS Mode", L"SL!M", L"\r", pellard::VT_BSTR, kFull, 0, 0, 0, K::Plain, kSlFcsModes, false, 0, 0, G::Always},
};
inline constexpr SlRow kFcsTimes[] = {
    {L"RX Listen Timeout, ms", L"SL!R", L"\r", pellard::VT_UI2, kFull, 0, 2, 0, K::Plain, {}, true, 50, 65535, G::Always},
    {L"Beacon Interval, ms", L"SL!B", L"\r", pellard::VT_UI2, kFull, 0, 2, 0, K::Plain, {}, true, 50, 65535, G::Always},
    {L"Channel Hop Threshold, dBm", L"SL!L", L"\r", pellard::VT_I2, kFull, 0, 2, 0, K::Plain, {}, true, -118, -80,
     G::Always},
};
}  // namespace sl_rows

}  // namespace corvel::SATELLINE_3AS
