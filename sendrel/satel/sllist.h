// The steps every Satel SL model's read and write are made of, so that a model differs from the
// others only by its rows and the lists it asks for first:
//   RequireCommandMode  outside command mode a query would go out over the radio link as data;
//   RequireHeard        a first list query that met a silent line asks whether the radio is
//                       still there before the other lists spend their tries on it;
//   CSlParameterList    a model's rows turned into its parameter list, fitted to what the radio
//                       told before (channel list, firmware, protocols, frequency range);
//   WriteAndSave        every writable value, the port rate last, the host following a rate the
//                       radio took, then the closing save at the new rate.
//
// Errors: pellard::CWinException 21 (not in command mode), 20 (the radio no longer answers); the
// parameters' and the save's
// pellard::CCommException.
//
// Thread safety: under the modem's operation lock.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corvel/IPropertySet.h"
#include "rcvlib/props/dependency.h"
#include "sendrel/modem/modem.h"
#include "sendrel/satel/slparameters.h"

namespace corvel {
class CModemStream;
}  // namespace corvel

namespace corvel::SATELLINE_3AS {

// The SL radios' record with the model's own id and names: "SL%D?" names it, "SL+++" after a
// second of silence brings it into command mode (and a routed port back), "SL++O" leaves it.
CModem::MODEMINFO* SlModemInfo(void* storage, const wchar_t* id, const wchar_t* model);
// The EASy radios' escape: four ESC and "Q", half a second (each TAB a pause of 100 ms), then "SL+++".
inline constexpr char kEasyEscape[] = "\33\33\33\33Q\t\t\t\t\tSL+++";
// RTS/CTS, 8N1, the rates given; tried behind a receiver without RTS/CTS too.
void SlPortCapabilities(CModem::PORT_CAPABILITIES& capabilities, std::uint32_t baudRates);
// 0 when the identify answer holds the mark (exactly), else 1.
int IdentifiedBy(const std::string& answer, std::wstring_view mark);
// Whether the receiver model is one of the hosts, case ignored (null: none).
bool NamesOneOf(const wchar_t* receiverModel, std::span<const std::wstring_view> hosts);

void RequireCommandMode(CModem& modem, const char* function);
// When nothing at all has come on the stream: 20 unless the radio still answers its identify
// command (the modem's VerifyCommandMode, which brings a radio back that left command mode).
void RequireHeard(CModem& modem, const CModemStream& stream);
// The set a hit gives the detector: "UID", "Manufacturer" and "Model" of the modem's record.
std::shared_ptr<IPropertySet> IdentitySet(const CModem& modem);

// What a read learns before it lists the parameters.
struct SlLists {
  std::vector<CModemParameter::ValueEntry> channels;  // the options of the Channels rows
  SoftVersion version;                                 // the rows' gates
  pellard::ustring protocols;                          // the answer to "SL@E?"
  float lowMHz = 0;                                    // the bounds of the Range rows
  float highMHz = 0;
  bool bluetooth = false;  // the version answer shows a Bluetooth module ("B:"): the Bluetooth rows
  std::span<const SlValue> protocolTable;  // what "Protocol" offers from (empty: the row's own values)
};

// Whether a row is in the list this time: its gate, the Bluetooth rows by the lists' flag.
bool Shown(const SlRow& row, const SlLists& lists);

// The radio's protocol list ("SL@E?"), trimmed; empty after silence.
pellard::ustring ReadProtocols(CModemStream& stream);
// The options the radio offers of the table: all on "ERROR", else those it lists, in the radio's
// order or the table's.
enum class SlOrder : std::uint8_t { Radio, Table };
std::vector<CModemParameter::ValueEntry> OfferedProtocols(const pellard::ustring& answer,
                                                          std::span<const SlValue> table,
                                                          SlOrder order = SlOrder::Radio);
// The "Satel FEC" values a protocol allows; a link without a protocol (kAnyOther) holds for
// every protocol the others do not name.
struct SlFecLink {
  int protocol;
  std::initializer_list<int> fec;
};
inline constexpr int kAnyOther = -1;
CDependencySet FecDependencies(std::span<const SlFecLink> links);
// "Protocol" limits "Satel FEC": on with "Satel 3AS" only; "PacCrest FST" leaves it free.
CDependencySet ProtocolDependencies();

class CSlParameterList {
 public:
  // The parameter of a row whose kind a model makes itself (StoredChannels, made on every read,
  // and OutputPower, made once).
  using Maker = std::function<std::shared_ptr<CModemParameter>(const SlRow& row, const SlLists& lists)>;

  // optionMatch: how the model's option rows (other than Prefix rows) take an answer.
  explicit CSlParameterList(CUhfParameter::Match optionMatch = CUhfParameter::Match::Value);
  // A model's own choices: the order of the protocols offered and the limits "Protocol" puts on
  // the other rows (default: the radio's order, ProtocolDependencies), the maker of its own kinds.
  void SetProtocols(SlOrder order, const CDependencySet& dependencies);
  void SetMaker(Maker maker) { m_maker = std::move(maker); }
  // Lists the rows on the modem (ClearParameters, AddParameter) as the gates let them; a row
  // without an id is an empty position. The objects persist between reads, since their values
  // are what a write sends; only those whose options or bounds come from the radio are new each
  // time. A row of a model's own kind without a maker: std::logic_error.
  void Build(CModem& modem, std::span<const SlRow> rows, const SlLists& lists);
  const std::shared_ptr<CBaudRate>& Baud() const { return m_baud; }
  // The object of the row at this position (null before the first read or for an empty one).
  std::shared_ptr<CModemParameter> Built(std::size_t row) const;

 private:
  std::shared_ptr<CModemParameter> Own(const SlRow& row, const SlLists& lists) const;

  CUhfParameter::Match m_optionMatch;
  SlOrder m_protocolOrder = SlOrder::Radio;
  CDependencySet m_protocolDependencies = ProtocolDependencies();
  Maker m_maker;
  std::vector<std::shared_ptr<CModemParameter>> m_built;  // by row
  std::shared_ptr<CBaudRate> m_baud;
};

// The write of an SL model whose rate parameter is baud (may be null).
void WriteAndSave(CModem& modem, const std::shared_ptr<IPropertySet>& parameters, const std::shared_ptr<CBaudRate>& baud);

}  // namespace corvel::SATELLINE_3AS
