// The ArWest radios' settings: CUhfParameter is the one reader and writer of an "@NN" value. Its
// read form sends the query ("LINK CHAN") and takes the one reply line as the value, or as the
// option whose value, display text or command text it equals (any case; the last match wins:
// "HARDWARE" is the flow control 2, "9600" the rate code 4); its write form sends the command and
// the value as a number ("DPORT FLOW 2") and requires "@00". A reply that matches no option
// leaves the value as it was, so that a write does not send what the radio never said.
//
// A row of the Soren2 matches another way (Match::ValueOrCommand): the first option whose value
// text or, failing that, command text equals the reply (an empty reply so takes the first option
// without a command text), and a frequency by its number; "STATE CALLSIGN" answers a second line.
//
// Rows: a model's parameters are a constexpr table of ParamRow (with ArValue option rows), turned
// into objects by MakeParameter; which "Modulation" values each "Protocol" allows is a table too.
//
// Thread safety: as CModemParameter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pellard/variant.h"
#include "rcvlib/props/dependency.h"
#include "sendrel/modem/modemparameter.h"

namespace corvel::arwest {

// How a reply finds its option.
enum class Match : std::uint8_t { AnyText, ValueOrCommand };

class CUhfParameter : public CModemParameter {
 public:
  // Read-only when there is no write command.
  CUhfParameter(int order, std::wstring_view read, std::wstring_view write, std::wstring_view id, pellard::VARTYPE vt,
                int flags, std::uint8_t pl);
  CUhfParameter(int order, std::wstring_view read, std::wstring_view write, std::wstring_view id, pellard::VARTYPE vt,
                int flags, std::uint8_t pl, const pellard::Variant& min, const pellard::Variant& max);
  // ordered: the table's order (false: sorted by value, which a long channel list wants).
  CUhfParameter(int order, std::wstring_view read, std::wstring_view write, std::wstring_view id, pellard::VARTYPE vt,
                int flags, std::uint8_t pl, std::span<const ValueEntry> table, bool ordered = true);

  std::shared_ptr<IProperty> Clone() const override;
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream& stream) override;

  // The value the last write sent and the radio took (none before one or after a failed one).
  const std::optional<pellard::Variant>& Acknowledged() const { return m_acknowledged; }
  void ForgetAcknowledged() { m_acknowledged.reset(); }
  void SetMatch(Match match) { m_match = match; }

 private:
  std::optional<pellard::Variant> MatchReply(const pellard::ustring& reply) const;

  Match m_match = Match::AnyText;
  pellard::ustring m_read;
  pellard::ustring m_write;
  std::optional<pellard::Variant> m_acknowledged;
};

// One option as plain values.
struct ArValue {
  int value;
  const wchar_t* display;  // null: the value shows itself
  const wchar_t* command;  // null: none
  std::uint8_t level;
};
std::vector<CModemParameter::ValueEntry> EntriesOf(std::span<const ArValue> values);

// Group: a heading; Options: a value table; Free: any value; Channels: 1 to 9601 until a read
// gives the radio's channel map; Power: the power table until a read narrows it.
enum class RowKind : std::uint8_t { Group, Options, Free, Channels, Power };

struct ParamRow {
  const wchar_t* id;
  const wchar_t* command;  // read and written alike; empty for a group
  pellard::VARTYPE vt;
  int order;
  RowKind kind;
  std::span<const ArValue> values;  // Options and Power
  int flags = 0;                    // CProperty flags (1: shown in hexadecimal)
  std::uint8_t pl = 0;              // the privilege level an editor shows it at
  bool readOnly = false;            // read with the command, never written
  Match match = Match::AnyText;
};

std::shared_ptr<CUhfParameter> MakeParameter(const ParamRow& row);
// A row's parameter with these options in place of its own.
std::shared_ptr<CUhfParameter> MakeParameter(const ParamRow& row, std::span<const CModemParameter::ValueEntry> options,
                                             bool ordered);
// The power rows up to the first whose value is above maxPower.
std::vector<CModemParameter::ValueEntry> PowerRows(std::span<const ArValue> table, std::uint16_t maxPower);
// "Protocol" limits "Modulation": Simplex protocols to DBPSK..16QAM, TrimTalk and PDL to GMSK.
CDependencySet ProtocolDependencies();

// The value tables both models share (the power tables are each model's own).
inline constexpr ArValue kModeValues[] = {{0, L"Radio", nullptr, 0}, {1, L"Cell", nullptr, 0}};
// No code 5: the radio's 14400 is not offered (RateOfCode still maps it).
inline constexpr ArValue kBaudValues[] = {{1, L"1200", nullptr, 2},   {2, L"2400", nullptr, 2},
                                          {3, L"4800", nullptr, 2},   {4, L"9600", nullptr, 2},
                                          {6, L"19200", nullptr, 0},  {7, L"38400", nullptr, 0},
                                          {8, L"57600", nullptr, 0},  {9, L"115200", nullptr, 0}};
inline constexpr ArValue kFlowValues[] = {{0, L"NONE", nullptr, 0}, {2, L"RTS/CTS", L"HARDWARE", 0}};
inline constexpr ArValue kProtocolValues[] = {
    {1, L"Simplex Receiver", nullptr, 0},      {2, L"Simplex Transmitter", nullptr, 0},
    {10, L"Simplex Repeater", nullptr, 0},     {7, L"TrimTalk Receiver", nullptr, 0},
    {8, L"TrimTalk Transmitter", nullptr, 2},  {11, L"TrimTalk Repeater", nullptr, 2},
    {12, L"PDL Receiver", nullptr, 0},         {13, L"PDL Transmitter", nullptr, 0}};
inline constexpr ArValue kModulationValues[] = {{1, L"DBPSK", nullptr, 0}, {2, L"DQPSK", nullptr, 0},
                                                {3, L"D8PSK", nullptr, 2}, {4, L"16QAM", nullptr, 2},
                                                {5, L"GMSK", nullptr, 0},  {6, L"4FSK", nullptr, 2}};
inline constexpr ArValue kSpacingValues[] = {{0, L"25", nullptr, 0}, {1, L"12.5", nullptr, 0}};
inline constexpr ArValue kRepeaterValues[] = {{0, L"No", nullptr, 0}, {1, L"Yes", nullptr, 0}};
inline constexpr ArValue kFecValues[] = {{0, L"Off", nullptr, 2}, {1, L"On", nullptr, 0}};

// The parameters of the family in the order shown; a model without the radio/cell path leaves
// out "Mode", and each model gives the power row its own table.
inline constexpr const wchar_t* kModeId = L"Mode";
inline constexpr const wchar_t* kBaudId = L"Baud Rate, baud";
inline constexpr const wchar_t* kFrequencyId = L"Frequency, MHz";
inline constexpr ParamRow kRows[] = {
    {L"General", L"", pellard::VT_EMPTY, 0, RowKind::Group, {}},
    {kModeId, L"LINK RFSW", pellard::VT_UI1, 0, RowKind::Options, kModeValues},
    {kBaudId, L"MPORT RATE", pellard::VT_UI1, 2, RowKind::Options, kBaudValues},
    {L"Flow Control", L"DPORT FLOW", pellard::VT_UI1, 0, RowKind::Options, kFlowValues},
    {L"Radio", L"", pellard::VT_EMPTY, 0, RowKind::Group, {}},
    {kFrequencyId, L"LINK CHAN", pellard::VT_UI2, 0, RowKind::Channels, {}},
    {L"Protocol", L"LINK PROT", pellard::VT_UI1, 0, RowKind::Options, kProtocolValues},
    {L"Modulation", L"LINK MOD", pellard::VT_UI1, 0, RowKind::Options, kModulationValues},
    {L"Spacing, kHz", L"LINK SPACE", pellard::VT_UI4, 1, RowKind::Options, kSpacingValues},
    {L"Network has Repeater", L"LINK RTR", pellard::VT_UI1, 0, RowKind::Options, kRepeaterValues},
    {L"Power, mW", L"LINK PWRB", pellard::VT_UI2, 0, RowKind::Power, {}},
    {L"Scrambler", L"LINK SCRAM", pellard::VT_UI1, 0, RowKind::Free, {}},
    {L"FEC", L"LINK FEC", pellard::VT_UI1, 0, RowKind::Options, kFecValues},
};

}  // namespace corvel::arwest
