// The cellular modules (GSM, GPRS/EDGE, UMTS and CDMA modules of several makers) on one AT
// command engine.
//
// CCellModem::SendCommand is the one exchange every cellular read and command goes through: it
// writes the command with CR LF, waits up to 10 s for the expected answer, "ERROR" or a "+CME"
// line, and gives the answer without its echoed information-response header ("+CGMI: ") and
// without unsolicited lines ("+CREG: 1", "^SYSSTART") that came in between; a "+" or "^" inside
// a line stays. It puts no command text into its reply, so a PIN never travels back in one.
//
// A module is one constexpr CellModuleRow: its identity record, port capabilities, where it may
// be used (receiver models, "EXT" for the handheld's own port; radios it can sit behind), its
// identify rule, its parameter rows and its commands. CCellModule<Base> serves every row; the
// makers' files hold the rows and a thin class per module over them.
//
// Echo: a module may echo what it is sent, which would be taken for the answer's header. Every
// parameter pass and every command therefore turns echo off with "ATE0" first (EchoOff); a
// module that refuses fails the operation with pellard::CCommException "ATE0".
//
// SIM secrets: a PIN is taken only as 4 to 8 decimal digits (87 otherwise, nothing sent), so it
// can neither end the command line nor add fields to it; the arguments that carry one are
// flagged secret, and the exception and log layers mask "AT+CPIN=" and "AT+CLCK=".
//
// Errors: pellard::CCommException (device "Modem") for refused commands where a caller must
// fail; pellard::CWinException 87 for a missing or malformed argument, 1460 for a bounded wait
// that ran out, 1223 when the modem's cancel event ends a wait. Each names its source unit
// ("CellModem", or the maker's unit for its commands).
//
// Thread safety: as CModem; every exchange runs on the caller's thread under the operation lock.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "sendrel/modem/modem.h"
#include "sendrel/modem/modemescapefunction.h"
#include "sendrel/modem/modemparameter.h"

namespace corvel {

class CModemStream;
class CCellParameter;

// One parameter of a module: the display name, the AT name behind "AT+", whether the read ends
// in "?", the reply prefix and terminator handed to the engine (both null: its default patterns)
// and the kind of decoding (a factory of the parameter's class).
struct CellParamRow {
  const wchar_t* id;
  const wchar_t* atName;
  bool query;
  const wchar_t* prefix;
  const wchar_t* terminator;
  std::shared_ptr<CCellParameter> (*make)(const CellParamRow& row);
};

// How a module's identify answer is judged.
enum class CellIdentify : std::uint8_t {
  Contains,        // the model text: 0, else 1
  ContainsThenOk,  // the model text (else 1), then "OK\r\n" (else 2)
  Revision,        // the model text (else 1), then "REVISION" and an empty line (else 2)
  TwoItems,        // a header text (else 1); two answer items (else 2); the second OK with the marker
};

struct CellIdentifyRule {
  CellIdentify kind;
  const char* model;       // the model text (Contains, ContainsThenOk, Revision)
  const char* headers[2];  // TwoItems: any one of them (null: unused)
  const char* marker;      // TwoItems: in the second item
  const char* refused;     // TwoItems: a second item holding it is another module's (null: none)
};

// A module's commands by display name, "Facility Lock" first among the SIM ones.
using CellCommandMaker = std::shared_ptr<CModemEscapeFunction> (*)();

struct CellModuleRow {
  const wchar_t* id;
  const wchar_t* manufacturer;
  const wchar_t* model;
  const char* identifyCommand;
  std::uint32_t baudRates;
  std::uint8_t rtsCts;
  std::span<const wchar_t* const> receivers;  // IsSupportedBy, whole text, any case
  std::span<const wchar_t* const> primaries;  // CanBeSecondaryOf, whole text, any case
  CellIdentifyRule identify;
  bool revisionInIdentity;  // the identity set carries "Firmware Version" (the REVISION line)
  // The parameter rows in three parts, read in this order, so modules share the parts they have
  // alike: what names the module and its SIM, the network values, the maker's own.
  std::span<const CellParamRow> parameters[3];
  std::span<const CellCommandMaker> commands;
};

class CCellModem : public CModem {
 public:
  static constexpr std::uint32_t kReplyMs = 10000;
  static constexpr const wchar_t* kUnit = L"CellModem";

  struct ReplyItem {
    std::int32_t error;  // 1: the item ended in "ERROR"
    pellard::ustring text;
  };

  explicit CCellModem(EModemType type) : CModem(type) {}

  void SetIdentification(const pellard::ustring& answer) override;
  void OnStreamOpened(CModemStream& stream) override;
  // The answer without the echoed command (null: the model's identify command up to and with
  // its first CR, its pauses left out) and without the final OK, trimmed.
  virtual pellard::ustring StripReply(const pellard::ustring& reply, const wchar_t* command) const;

  // One AT exchange; true with the stripped answer, false with "ERROR" (an error answer or no
  // answer in 10 s) or the "+CME" text ("ERROR: 16") in reply.
  static bool SendCommand(CModemStream& stream, std::wstring_view command, const wchar_t* prefix,
                          const wchar_t* terminator, pellard::ustring& reply);
  // "ATE0"; a refusal raises pellard::CCommException "ATE0" (source "CellModem").
  static void EchoOff(CModemStream& stream);
  // The items of a multi-command answer, each ended by "\r\nOK\r\n" or "\r\nERROR\r\n".
  static void SplitReplies(const pellard::ustring& answer, std::vector<ReplyItem>& items);
  // The answer's header removed and its unsolicited lines dropped (steps of SendCommand).
  static pellard::ustring CleanReply(std::wstring_view command, pellard::ustring reply);
};

class CGSMModem : public CCellModem {
 public:
  CGSMModem() : CCellModem(TYPE_GSM) {}
};

class CCDMAModem : public CCellModem {
 public:
  CCDMAModem() : CCellModem(TYPE_CDMA) {}
};

// A module built from its row: its parameters in row order, then its commands.
template <class Base>
class CCellModule : public Base {
 public:
  explicit CCellModule(const CellModuleRow& row);

  const CellModuleRow& Row() const { return m_row; }
  void GetPortCapabilities(CModem::PORT_CAPABILITIES& capabilities) const override;
  CModem::MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;
  bool CanBeSecondaryOf(const wchar_t* primaryId) const override;

 private:
  const CellModuleRow& m_row;
};

// The identify test of a rule over the answer bytes (0 this module, 1 another device, 2 not
// complete yet).
int CheckCellIdentity(const CellIdentifyRule& rule, const std::string& answer);
// Whether the text is one of the list, whole and in any case.
bool InCellList(std::span<const wchar_t* const> list, const wchar_t* text);

// A read-only cellular value: "AT+<name>[?]" through the engine; the reply, or an empty value
// when the module refuses or stays silent (nothing is raised).
class CCellParameter : public CModemParameter {
 public:
  explicit CCellParameter(const CellParamRow& row);
  void ReadFromModem(CModemStream& stream) override;
  void WriteToModem(CModemStream&) override {}

  // A parameter of the class built from its row (the rows' factories).
  template <class T>
  static std::shared_ptr<CCellParameter> Make(const CellParamRow& row) {
    return std::make_shared<T>(row);
  }

 protected:
  // The plain read: true with the reply stored, false with the value emptied.
  bool ReadValue(CModemStream& stream);
  pellard::ustring ValueText() const;

 private:
  const bool m_query;
  const pellard::ustring m_atName;
  const pellard::ustring m_prefix;
  const pellard::ustring m_terminator;
};

// "+COPS": the third comma-separated field (empty with fewer), quotes kept.
class COperator : public CCellParameter {
 public:
  using CCellParameter::CCellParameter;
  void ReadFromModem(CModemStream& stream) override;
  static pellard::ustring Decode(const pellard::ustring& text);
};

// "+CREG": the registration state of the second field as its text.
class CStatus : public CCellParameter {
 public:
  using CCellParameter::CCellParameter;
  void ReadFromModem(CModemStream& stream) override;
  static pellard::ustring Decode(const pellard::ustring& text);
};

// "+CSQ": the received level of the first field in dBm (99: not known).
class CSignalQuality : public CCellParameter {
 public:
  using CCellParameter::CCellParameter;
  void ReadFromModem(CModemStream& stream) override;
  static pellard::ustring Decode(const pellard::ustring& text);
};

// The "PIN" argument: 4 to 8 decimal digits (empty where allowed); 87 otherwise.
pellard::ustring CellPinArgument(const std::shared_ptr<IPropertySet>& arguments, bool emptyAllowed,
                                 const wchar_t* unit);
// A command's result: one read-only text "ReturnValue".
std::shared_ptr<IPropertySet> CellResult(const pellard::ustring& text);
// A stream on the modem's port with the modem's cancel event.
std::unique_ptr<CModemStream> CellStream(CModem& modem);
// SendCommand's answer as a command's result text: "OK", or the reply.
pellard::ustring CellSend(CModemStream& stream, std::wstring_view command);
// A command the module must take: "ReturnValue" "OK", or pellard::CCommException with the module's
// answer ("ERROR: 16") when it refuses or stays silent, so that a refusal never reads as done.
std::shared_ptr<IPropertySet> CellCommand(CModemStream& stream, std::wstring_view command);
// As CellCommand for a command that gives the SIM's PIN: after a refusal the SIM's state is asked
// ("AT+CPIN?"), and a SIM that now wants its PUK ("SIM PUK") is said as such.
std::shared_ptr<IPropertySet> CellPinCommand(CModemStream& stream, std::wstring_view command);

// "PIN Authentication": "AT+CPIN=<pin>".
class CAuthorizeCmd : public CModemEscapeFunction {
 public:
  CAuthorizeCmd() : CModemEscapeFunction(L"PIN Authentication", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
  static std::shared_ptr<CModemEscapeFunction> Make() { return std::make_shared<CAuthorizeCmd>(); }
};

// "Facility Lock": "AT+CLCK=\"SC\",<0|1>[,\"<pin>\"]".
class CFacilityLockCmd : public CModemEscapeFunction {
 public:
  CFacilityLockCmd() : CModemEscapeFunction(L"Facility Lock", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
  std::shared_ptr<IPropertySet> ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments, CModem& modem,
                                               int* reboot) override;
  static std::shared_ptr<CModemEscapeFunction> Make() { return std::make_shared<CFacilityLockCmd>(); }
};

// "Activate (Verizon)": the carrier's over-the-air activation of a CDMA module, without
// arguments; the makers' forms run it.
class CCellActivationCmd : public CModemEscapeFunction {
 public:
  CCellActivationCmd() : CModemEscapeFunction(L"Activate (Verizon)", 0) {}
  std::shared_ptr<IPropertySet> GetModemArguments(CModem& modem) override;
};

// The band codes of the GSM band choice (AT+WMBS).
std::span<const CModemParameter::ValueEntry> GsmBandTable();

// The rows' shared parts.
namespace cell {
inline constexpr CellParamRow Plain(const wchar_t* id, const wchar_t* atName, bool query) {
  return {id, atName, query, nullptr, nullptr, &CCellParameter::Make<CCellParameter>};
}
inline constexpr CellCommandMaker kSimCommands[] = {&CFacilityLockCmd::Make, &CAuthorizeCmd::Make};
// The identity values without "?" and the SIM state; the operator, registration and signal
// (the signal alone: its last row).
inline constexpr CellParamRow kStandardIds[] = {
    Plain(L"Manufacturer", L"CGMI", false),
    Plain(L"Model", L"CGMM", false),
    Plain(L"Firmware Version", L"CGMR", false),
    Plain(L"IMEI", L"CGSN", false),
    Plain(L"IMSI", L"CIMI", false),
    Plain(L"Authentication", L"CPIN", true),
};
inline constexpr CellParamRow kNetwork[] = {
    {L"Operator", L"COPS", true, nullptr, nullptr, &CCellParameter::Make<COperator>},
    {L"Security Status", L"CREG", true, nullptr, nullptr, &CCellParameter::Make<CStatus>},
    {L"Signal Quality, dBm", L"CSQ", false, nullptr, nullptr, &CCellParameter::Make<CSignalQuality>},
};
inline constexpr std::span<const CellParamRow> kSignal = std::span(kNetwork).last(1);
inline constexpr const wchar_t* kExt[] = {L"EXT"};
}  // namespace cell

extern template class CCellModule<CGSMModem>;
extern template class CCellModule<CCDMAModem>;

}  // namespace corvel
