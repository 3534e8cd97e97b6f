// The steps every Satel SL model's read and write are made of, so that a model differs from the
// others only by its rows and the lists it asks for first:
//   RequireCommandMode  outside command mode a query would go out over the radio link as data;
//   CSlParameterList    a model's rows turned into its parameter list, fitted to what the radio
//                       told before (channel list, firmware, protocols, frequency range);
//   WriteAndSave        every writable value, the port rate last, the host following a rate the
//                       radio took, then the closing save at the new rate.
//
// Errors: pellard::CWinException 21 (not in command mode); the parameters' and the save's
// pellard::CCommException.
//
// Thread safety: under the modem's operation lock.
#pragma once

#include <cstdint>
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
// RTS/CTS, 8N1, the rates given; tried behind a receiver without RTS/CTS too.
void SlPortCapabilities(CModem::PORT_CAPABILITIES& capabilities, std::uint32_t baudRates);
// 0 when the identify answer holds the mark (exactly), else 1.
int IdentifiedBy(const std::string& answer, std::wstring_view mark);
// Whether the receiver model is one of the hosts, case ignored (null: none).
bool NamesOneOf(const wchar_t* receiverModel, std::span<const std::wstring_view> hosts);

void RequireCommandMode(CModem& modem, const char* function);
// The set a hit gives the detector: "UID", "Manufacturer" and "Model" of the modem's record.
std::shared_ptr<IPropertySet> IdentitySet(const CModem& modem);

// What a read learns before it lists the parameters.
struct SlLists {
  std::vector<CModemParameter::ValueEntry> channels;  // the options of the Channels rows
  SoftVersion version;                                 // the rows' gates
  pellard::ustring protocols;                          // the answer to "SL@E?"
  float lowMHz = 0;                                    // the bounds of the Range rows
  float highMHz = 0;
};

// The radio's protocol list ("SL@E?"), trimmed; empty after silence.
pellard::ustring ReadProtocols(CModemStream& stream);
// The options the radio offers of the table: all on "ERROR", else those it lists, in its order.
std::vector<CModemParameter::ValueEntry> OfferedProtocols(const pellard::ustring& answer,
                                                          std::span<const SlValue> table);
// "Protocol" limits "Satel FEC": on with "Satel 3AS" only; "PacCrest FST" leaves it free.
CDependencySet ProtocolDependencies();

class CSlParameterList {
 public:
  // optionMatch: how the model's option rows (other than Prefix rows) take an answer.
  explicit CSlParameterList(CUhfParameter::Match optionMatch = CUhfParameter::Match::Value);
  // Lists the rows on the modem (ClearParameters, AddParameter) as the gates let them. The
  // objects persist between reads, since their values are what a write sends; only those whose
  // options or bounds come from the radio are new each time.
  void Build(CModem& modem, std::span<const SlRow> rows, const SlLists& lists);
  const std::shared_ptr<CBaudRate>& Baud() const { return m_baud; }

 private:
  CUhfParameter::Match m_optionMatch;
  CDependencySet m_protocolDependencies = ProtocolDependencies();
  std::vector<std::shared_ptr<CModemParameter>> m_built;  // by row
  std::shared_ptr<CBaudRate> m_baud;
};

// The write of an SL model whose rate parameter is baud (may be null).
void WriteAndSave(CModem& modem, const std::shared_ptr<IPropertySet>& parameters, const std::shared_ptr<CBaudRate>& baud);

}  // namespace corvel::SATELLINE_3AS
