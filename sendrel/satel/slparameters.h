// The Satel radios' settings: CUhfParameter is the one reader and writer of an SL value — the
// query "X?" answered up to its terminator ("\r", "MHz", "dBm", "mW", " ms"), the setting "X=v"
// answered "OK". How an answer picks its option is a mode of the parameter: the answer as the
// value, or the first option whose command text the answer begins with ("20.0 kHz" -> 2000).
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
  enum class Match { Value, CommandPrefix };

  CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id, int access,
                pellard::VARTYPE vt, int flags, std::uint8_t pl);
  CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id, int access,
                pellard::VARTYPE vt, int flags, std::uint8_t pl, const pellard::Variant& min,
                const pellard::Variant& max);
  CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id, int access,
                pellard::VARTYPE vt, int flags, std::uint8_t pl, std::span<const ValueEntry> table,
                Match match = Match::Value);

  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;

  const pellard::ustring& GetCommand() const { return m_command; }
  const pellard::ustring& GetTerminator() const { return m_terminator; }

 protected:
  // The answer to the query (empty when the radio stays silent).
  pellard::ustring Ask(CModemStream& stream) const;
  // The value as the setting carries it; 87 for text with a control character.
  pellard::ustring SettingText() const;

 private:
  pellard::ustring m_command;
  pellard::ustring m_terminator;
  Match m_match = Match::Value;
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

// The entries of the protocol table the radio lists in its answer to "SL@E?" ("0,2,22"), in the
// radio's order or the table's; the whole table for "ERROR".
enum class SlOrder : std::uint8_t { Radio, Table };
std::vector<CModemParameter::ValueEntry> OfferedProtocols(const pellard::ustring& answer,
                                                          std::span<const SlValue> table,
                                                          SlOrder order = SlOrder::Radio);

// --- a model's parameters as rows ------------------------------------------------------------
// Channels: the options are the radio's channel list; Protocols: those of the protocol table the radio
// lists ("SL@E?"; "ERROR": all). StoredChannels (the radio's numbered channels) and OutputPower
// (a power that is never written as 0) are the survey models' own kinds, made by their drivers.
enum class SlKind : std::uint8_t {
  Group,
  Plain,
  Prefix,
  BaudRate,
  CallSign,
  Addresses,
  Channels,
  Protocols,
  StoredChannels,
  OutputPower
};
// Bluetooth: offered only when the radio's version answer shows a Bluetooth module (the driver
// decides; Passes gives false).
enum class SlGate : std::uint8_t { Always, Above338, Above358, Bluetooth };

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
// The row's parameter; options, where given, stand for the row's own value table.
std::shared_ptr<CModemParameter> MakeParameter(const SlRow& row,
                                               const std::vector<CModemParameter::ValueEntry>* options = nullptr);

}  // namespace corvel::SATELLINE_3AS
