/*
 * Sends AT commands to cellular modules and turns their replies into values, identities and
 * results. SendCommand is the centre: it writes a command, waits for one of several endings and
 * passes a good answer through CleanReply, and the parameters and SIM commands are built on it.
 * Modules differ by table rows, from which CCellModule takes its parameters, functions, port needs
 * and identity rule. A parameter first stores the cleaned reply and then, where it has a decoder,
 * replaces it with the decoded text. SIM commands check their arguments before they open a stream.
 */
#include "sendrel/cellular/cellmodem.h"

#include <cwchar>

#include "pellard/exception.h"
#include "pellard/translator.h"
#include "pellard/variant.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"

namespace corvel {

namespace {

constexpr std::uint32_t kCellmodemBadArgument = 87;
constexpr std::wstring_view kBlanks = L" ";
constexpr std::wstring_view kLineBlanks = L"\r\n ";

std::shared_ptr<CProperty> CellmodemText(const wchar_t* id, const pellard::ustring& value) {
  return std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0, pellard::Variant(value));
}

bool IsCellLineEnd(wchar_t c) { return c == L'\r' || c == L'\n'; }

// The decimal number at the start of the text (blanks skipped), 0 when there is none.
long CellmodemLeadingNumber(const pellard::ustring& text) {
  // Reading stops at the first character that is no digit, so a field may be passed with the rest
  // of its line: 1,"00C3" gives 1.
  return std::wcstol(text.c_str(), nullptr, 10);
}

}  // namespace

// --- the engine ------------------------------------------------------------------------------

pellard::ustring CCellModem::CleanReply(std::wstring_view command, pellard::ustring reply) {
  pellard::ustring upperCommand(command);
  upperCommand.strupr();
  // A module whose echo is on gives the command back first: a query's name found there would cut
  // the answer after it.
  {
    // For a blank reply start is npos, but then the compared text is empty and cannot begin with
    // the command, so the erase below does not run with it.
    const std::size_t start = reply.find_first_not_of(kLineBlanks);
    pellard::ustring upperStart(reply.substr(start == pellard::ustring::npos ? reply.size() : start));
    upperStart.strupr();
    if (!upperCommand.empty() && upperStart.rfind(upperCommand, 0) == 0) reply.erase(0, start + command.size());
  }
  // The name must go before the report pass below, because the answer line itself begins with "+"
  // and would be dropped as a report. For "AT+COPS?" the name is "+COPS", and "+COPS: 0,0,X"
  // becomes "0,0,X".
  if (upperCommand.rfind(L"AT+", 0) == 0 || upperCommand.rfind(L"AT^", 0) == 0) {
    pellard::ustring name(upperCommand.substr(2));
    name = pellard::ustring(name.substr(0, name.find(L'?')));
    name = pellard::ustring(name.substr(0, name.find(L'=')));
    pellard::ustring upperReply(reply);
    upperReply.strupr();
    const std::size_t at = upperReply.find(name);
    if (!name.empty() && at != pellard::ustring::npos) {
      reply.erase(0, at + name.size());
      // Skips the colon after the name. If nothing but colons is left, find_first_not_of gives
      // npos and the reply becomes empty.
      reply.erase(0, reply.find_first_not_of(L':'));
    }
    reply.trim(kBlanks);
  }
  // Lines that start with "+" or "^" are the module's unsolicited reports; one pass keeps the
  // rest, so a long answer full of reports costs its length only.
  pellard::ustring kept;
  kept.reserve(reply.size());
  for (std::size_t at = 0; at < reply.size();) {
    // Only a sign at the start of a line marks a report; a "+" inside a line, as in a phone
    // number, is kept. From "17,99\r\n+CREG: 1\r\n" the second line goes and "17,99" is left after
    // the trim.
    const bool lineStart = at == 0 || IsCellLineEnd(reply[at - 1]);
    if (!lineStart || (reply[at] != L'+' && reply[at] != L'^')) {
      kept += reply[at++];
      continue;
    }
    at = reply.find_first_of(L"\r\n", at);
    // A report without a line end runs to the end of the reply, so nothing after it is left to
    // keep.
    if (at == pellard::ustring::npos) break;
    while (at < reply.size() && IsCellLineEnd(reply[at])) ++at;
  }
  reply.swap(kept);
  reply.trim(kLineBlanks);
  return reply;
}

bool CCellModem::SendCommand(CModemStream& stream, std::wstring_view command, const wchar_t* prefix,
                             const wchar_t* terminator, pellard::ustring& reply) {
  std::vector<CModemStream::ReplyPattern> patterns;
  // A prefix or terminator of the caller's own replaces the usual "OK" ending; null and empty
  // strings both count as not given. The two error patterns are added in either case.
  const bool own = (prefix && *prefix) || (terminator && *terminator);
  if (own) {
    patterns.push_back({pellard::ustring(prefix ? prefix : L""), pellard::ustring(terminator ? terminator : L"")});
  } else {
    patterns.push_back({pellard::ustring(), pellard::ustring(L"OK\r\n")});
  }
  patterns.push_back({pellard::ustring(), pellard::ustring(L"ERROR\r\n")});
  patterns.push_back({pellard::ustring(L"+CME"), pellard::ustring(L"\r\n")});
  stream.WriteLine(command);
  pellard::ustring answer;
  pellard::ustring matched;
  // The result is the index in the pattern list, so the order of the push_back calls above and the
  // cases here must change together: 0 is success, 1 the plain "ERROR" and 2 the "+CME" line. Only
  // a success is cleaned; for "+CME" the caller gets the module's own text, which it can show. A
  // refusal is returned as false, not thrown.
  switch (stream.ReadPatterns(answer, matched, patterns, kReplyMs, false)) {
    case 0:
      reply = CleanReply(command, std::move(answer));
      return true;
    case 2:
      reply = answer.trim(kBlanks);
      return false;
    default:
      reply = L"ERROR";
      return false;
  }
}

void CCellModem::EchoOff(CModemStream& stream) {
  pellard::ustring reply;
  // A module that refuses to turn its echo off makes the call fail with an exception, and through
  // OnStreamOpened the opening as well.
  if (!SendCommand(stream, L"ATE0", nullptr, nullptr, reply)) {
    throw pellard::CCommException(PELLARD_HERE, kUnit, L"ATE0", reply, L"Modem");
  }
}

// Cuts an answer to several commands into one item for each closing "OK" or "ERROR".
// "A\r\nOK\r\nB\r\nERROR\r\n" gives "A" without an error and "B" with one. Text after the last
// ending is left out, so a reply still under way does not count as an item. Earlier contents of
// the list are cleared.
void CCellModem::SplitReplies(const pellard::ustring& answer, std::vector<ReplyItem>& items) {
  items.clear();
  constexpr std::wstring_view kEnds[] = {L"\r\nOK\r\n", L"\r\nERROR\r\n"};
  std::size_t from = 0;
  while (from < answer.size()) {
    std::size_t best = pellard::ustring::npos;
    int which = 0;
    for (int i = 0; i < 2; ++i) {
      const std::size_t at = answer.find(kEnds[i], from);
      // npos is the largest value, so an ending that is not found can never win, and the nearer of
      // the two is taken.
      if (at < best) {
        best = at;
        which = i;
      }
    }
    if (best == pellard::ustring::npos) return;
    // The index of the ending doubles as the error mark of the item: 0 for "OK", 1 for "ERROR".
    // The order of kEnds must therefore stay.
    items.push_back({which, pellard::ustring(answer.substr(from, best - from))});
    from = best + kEnds[which].size();
  }
}

pellard::ustring CCellModem::StripReply(const pellard::ustring& reply, const wchar_t* command) const {
  pellard::ustring text(reply);
  // The echo to remove is the given command or, for null, the identify command up to and including
  // its first carriage return.
  pellard::ustring echo;
  if (command) {
    echo = command;
  } else {
    // The pauses of the identify command are never sent, so never echoed.
    const std::string identify = GetIdentifyCommand();
    const std::size_t cr = identify.find('\r');
    for (const char c : identify.substr(0, cr == std::string::npos ? cr : cr + 1)) {
      // The step through unsigned char keeps bytes from 0x80 up at their value; a signed char
      // would widen to a wrong character and the echo would not be found.
      if (c != '\t') echo += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
  }
  if (!echo.empty()) text.replace(echo, L"");
  // Cuts from the first closing "OK" on, so later replies in the same answer are lost here. The
  // mark stops at the carriage return, so an answer whose last line feed did not arrive is cut as
  // well.
  const std::size_t ok = text.find(L"\r\nOK\r");
  if (ok != pellard::ustring::npos) text.erase(ok);
  return text.trim(kLineBlanks);
}

void CCellModem::SetIdentification(const pellard::ustring& answer) {
  SetIdentificationText(StripReply(answer, nullptr));
}

void CCellModem::OnStreamOpened(CModemStream& stream) { EchoOff(stream); }

// --- module rows -------------------------------------------------------------------------------

bool InCellList(std::span<const wchar_t* const> list, const wchar_t* text) {
  // A null text matches nothing, so a caller without a receiver or primary gets false.
  if (!text) return false;
  for (const wchar_t* item : list) {
    if (pellard::CompareNoCase(item, text) == 0) return true;
  }
  return false;
}

// Applies a module's rule to its identify answer: 0 is a match, 1 another module, 2 an answer that
// fits so far but lacks its expected end or second part. CCellModule builds identity properties
// only for 0.
int CheckCellIdentity(const CellIdentifyRule& rule, const std::string& answer) {
  const pellard::ustring text = pellard::ustring::fromUtf8(answer);
  const auto has = [&](const char* what) {
    // A rule field left null counts as not found, so a rule without a model name matches no
    // answer.
    return what && text.find(pellard::ustring::fromUtf8(what)) != pellard::ustring::npos;
  };
  switch (rule.kind) {
    case CellIdentify::Contains:
      return has(rule.model) ? 0 : 1;
    case CellIdentify::ContainsThenOk:
      if (!has(rule.model)) return 1;
      return has("OK\r\n") ? 0 : 2;
    case CellIdentify::Revision:
      if (!has(rule.model)) return 1;
      return has("REVISION") && has("\r\n\r\n") ? 0 : 2;
    case CellIdentify::TwoItems: {
      // Either header is enough to go on, which lets one rule cover two spellings. The decision
      // then rests on the second reply alone.
      if (!has(rule.headers[0]) && !has(rule.headers[1])) return 1;
      std::vector<CCellModem::ReplyItem> items;
      CCellModem::SplitReplies(text, items);
      // The second reply has not been closed yet, so the answer is reported as incomplete and not
      // as a mismatch.
      if (items.size() < 2) return 2;
      const CCellModem::ReplyItem& second = items[1];
      const auto in = [&](const char* what) {
        return what && second.text.find(pellard::ustring::fromUtf8(what)) != pellard::ustring::npos;
      };
      // The second reply must have ended in "OK", hold the marker and not hold the refused text. A
      // null refused text rules nothing out.
      if (second.error || !in(rule.marker) || in(rule.refused)) return 1;
      return 0;
    }
  }
  return 1;
}

template <class Base>
CCellModule<Base>::CCellModule(const CellModuleRow& row) : m_row(row) {
  // The row holds groups of parameter rows, so modules can share a group. Each parameter row
  // carries the function that makes its object, which decides the class used.
  for (const std::span<const CellParamRow> rows : row.parameters) {
    // The call needs "this->" because the base class is a template parameter, and its members are
    // not found by plain name lookup.
    for (const CellParamRow& parameter : rows) this->AddParameter(parameter.make(parameter));
  }
  for (const CellCommandMaker make : row.commands) this->AddEscapeFunction(make());
}

template <class Base>
void CCellModule<Base>::GetPortCapabilities(CModem::PORT_CAPABILITIES& c) const {
  c.first = 2;
  c.baudRates = m_row.baudRates;
  c.dataBits = pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE;
  c.rtsCts = m_row.rtsCts;
}

template <class Base>
CModem::MODEMINFO* CCellModule<Base>::FillModemInfo(void* storage) const {
  auto* info = new (storage) CModem::MODEMINFO();
  info->id = m_row.id;
  info->manufacturer = m_row.manufacturer;
  info->model = m_row.model;
  info->identifyCommand = m_row.identifyCommand;
  info->escapeSequence = "+++";
  info->exitCommand = "ATO\r\n";
  info->guardTimeBefore = 1000;
  info->guardTimeAfter = 1000;
  info->sameRateSecondary = false;
  return info;
}

template <class Base>
int CCellModule<Base>::CheckIdentification(const std::string& answer) const {
  return CheckCellIdentity(m_row.identify, answer);
}

template <class Base>
std::shared_ptr<IPropertySet> CCellModule<Base>::CreateIdentityProperties(const std::string& answer) const {
  // An answer that does not match in full, including an incomplete one, gives null and no partial
  // set.
  if (CheckIdentification(answer) != 0) return nullptr;
  const pellard::ustring text = pellard::ustring::fromUtf8(answer);
  auto set = std::make_shared<CPropertySet>();
  set->Add(CellmodemText(L"UID", this->GetId()));
  set->Add(CellmodemText(L"Manufacturer", this->GetManufacturer()));
  set->Add(CellmodemText(L"Model", this->GetModel()));
  if (m_row.revisionInIdentity) {
    pellard::ustring revision;
    const std::size_t at = text.find(L"REVISION");
    if (at != pellard::ustring::npos) {
      // 8 is the length of "REVISION". If no line end follows, npos minus the start is still at
      // least the length of the rest, so substr takes everything to the end. "REVISION 4.2\r\n"
      // gives "4.2".
      const std::size_t from = at + 8;
      revision = pellard::ustring(text.substr(from, text.find(L"\r\n", from) - from));
      revision.trim(kLineBlanks);
    }
    // Added even when no revision was found, then with an empty text.
    set->Add(CellmodemText(L"Firmware Version", revision));
  }
  set->Add(CellmodemText(L"Identification", this->StripReply(text, nullptr)));
  return set;
}

template <class Base>
bool CCellModule<Base>::IsSupportedBy(const wchar_t* receiverModel, bool) const {
  return InCellList(m_row.receivers, receiverModel);
}

template <class Base>
bool CCellModule<Base>::CanBeSecondaryOf(const wchar_t* primaryId) const {
  return InCellList(m_row.primaries, primaryId);
}

// The member templates are defined in this source file, so other sources can link only against the
// bases instantiated here. A further base class needs its own line.
template class CCellModule<CGSMModem>;
template class CCellModule<CCDMAModem>;

// --- parameters ----------------------------------------------------------------------------------

CCellParameter::CCellParameter(const CellParamRow& row)
    : CModemParameter(0, row.id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0),
      m_query(row.query),
      m_atName(row.atName),
      m_prefix(row.prefix ? row.prefix : L""),
      m_terminator(row.terminator ? row.terminator : L"") {}

// Asks for the value as "AT+" and the name, with "?" when the row marks a query, and stores the
// cleaned reply. A refusal stores an empty value, so a reading from before does not pass for a
// current one. The result tells the derived classes whether there is something to decode.
bool CCellParameter::ReadValue(CModemStream& stream) {
  const pellard::ustring command = pellard::ustring::format(L"AT+%ls%ls", m_atName.c_str(), m_query ? L"?" : L"");
  pellard::ustring reply;
  if (CCellModem::SendCommand(stream, command, m_prefix.c_str(), m_terminator.c_str(), reply)) {
    SetValueForced(pellard::Variant(reply));
    return true;
  }
  SetValueForced(pellard::Variant());
  return false;
}

pellard::ustring CCellParameter::ValueText() const {
  const pellard::Variant v = GetValue();
  // A value that is no text, such as the empty one left by a refused read, gives an empty string.
  return v.vt() == pellard::VT_BSTR ? pellard::ustring(v.bstrVal()) : pellard::ustring();
}

void CCellParameter::ReadFromModem(CModemStream& stream) { ReadValue(stream); }

pellard::ustring COperator::Decode(const pellard::ustring& text) {
  std::vector<pellard::ustring> fields;
  text.split(L',', fields, true);
  // The operator's name is the third field. A module without an operator may answer with the mode
  // alone, as "0", and then the result is empty.
  return fields.size() < 3 ? pellard::ustring() : fields[2];
}

void COperator::ReadFromModem(CModemStream& stream) {
  // The result may be ignored: a refused read leaves an empty value, which decodes to an empty
  // name and is stored as empty again.
  ReadValue(stream);
  const pellard::ustring name = Decode(ValueText());
  SetValueForced(name.empty() ? pellard::Variant() : pellard::Variant(name));
}

pellard::ustring CStatus::Decode(const pellard::ustring& text) {
  const std::size_t comma = text.find(L',');
  // Without a comma there is no second field to decode, so the text is shown as it came.
  if (comma == pellard::ustring::npos) return text;
  const pellard::ustring rest(text.substr(comma + 1));
  constexpr const wchar_t* kStates[] = {L"Not registered, ME is not searching for a new operator",
                                        L"Registered, home network",
                                        L"Not registered, ME is searching for a new operator",
                                        L"Registration denied",
                                        L"Unknown",
                                        L"Registered, roaming"};
  // The state is the field after the first comma, and further fields do not disturb it: for "0,5"
  // the number is 5, "Registered, roaming". A number outside the table gives the undecoded rest,
  // which also keeps the index within the array.
  const long state = CellmodemLeadingNumber(rest);
  return state >= 0 && state < 6 ? pellard::ustring(kStates[state]) : rest;
}

void CStatus::ReadFromModem(CModemStream& stream) {
  if (ReadValue(stream)) SetValueForced(pellard::Variant(Decode(ValueText())));
}

pellard::ustring CSignalQuality::Decode(const pellard::ustring& text) {
  const std::size_t comma = text.find(L',');
  if (comma == pellard::ustring::npos) return text;
  const long n = CellmodemLeadingNumber(pellard::ustring(text.substr(0, comma)));
  // 99 must be caught before the formula, which would turn it into a plausible-looking level of
  // 85.
  if (n == 99) return L"Not known or not detectable";
  // Gives the level in dBm: "17,99" has 17 before the comma, so 2 * 17 - 113 = -79. The product is
  // formed in 64 bits, so even a senseless large number cannot overflow it.
  return pellard::ustring::i64toa(2 * static_cast<long long>(static_cast<std::int32_t>(n)) - 113);
}

void CSignalQuality::ReadFromModem(CModemStream& stream) {
  if (ReadValue(stream)) SetValueForced(pellard::Variant(Decode(ValueText())));
}

// --- the SIM commands --------------------------------------------------------------------------

std::shared_ptr<IPropertySet> CellResult(const pellard::ustring& text) {
  auto set = std::make_shared<CPropertySet>();
  set->Add(CellmodemText(L"ReturnValue", text));
  return set;
}

std::unique_ptr<CModemStream> CellStream(CModem& modem) {
  // The stream is tied to the modem's cancel event. The caller owns it and must let it go before
  // the modem, whose port and event it uses.
  return std::make_unique<CModemStream>(modem.GetPort(), &modem.GetCancelEvent());
}

pellard::ustring CellSend(CModemStream& stream, std::wstring_view command) {
  pellard::ustring reply;
  // For callers that want to go on after a refusal: it comes back as the module's text instead of
  // an exception. A success gives the plain word "OK", whatever else was in the reply.
  return CCellModem::SendCommand(stream, command, nullptr, nullptr, reply) ? pellard::ustring(L"OK") : reply;
}

std::shared_ptr<IPropertySet> CellCommand(CModemStream& stream, std::wstring_view command) {
  pellard::ustring reply;
  // Unlike CellSend, a refusal here ends the command with an exception that names the command and
  // the module's reply.
  if (CCellModem::SendCommand(stream, command, nullptr, nullptr, reply)) return CellResult(L"OK");
  throw pellard::CCommException(PELLARD_HERE, CCellModem::kUnit, pellard::ustring(command), reply, L"Modem");
}

std::shared_ptr<IPropertySet> CellPinCommand(CModemStream& stream, std::wstring_view command) {
  pellard::ustring reply;
  if (CCellModem::SendCommand(stream, command, nullptr, nullptr, reply)) return CellResult(L"OK");
  // The refused PIN may have been the SIM's last try: then no PIN will do any more.
  pellard::ustring state;
  // Clears what is left of the refusal, so it is not read as the answer to the state query. The
  // refusal itself stays in reply for the messages below.
  stream.Clear();
  // If this query is refused too, or the SIM does not ask for its PUK, the first refusal is raised
  // as an ordinary command error.
  if (CCellModem::SendCommand(stream, L"AT+CPIN?", nullptr, nullptr, state) &&
      state.find(L"SIM PUK") != pellard::ustring::npos) {
    throw pellard::CStdException(
        PELLARD_HERE, CCellModem::kUnit,
        pellard::ustring::format(pellard::CTranslatorInstance::Ref().Xlate(
                                     L"The PIN was refused (%ls) and the SIM is now locked: it asks for its PUK "
                                     L"(SIM PUK). No PIN is taken until the PUK has been entered."),
                                 reply.c_str()));
  }
  throw pellard::CCommException(PELLARD_HERE, CCellModem::kUnit, pellard::ustring(command), reply, L"Modem");
}

pellard::ustring CellPinArgument(const std::shared_ptr<IPropertySet>& arguments, bool emptyAllowed,
                                 const wchar_t* unit) {
  pellard::Variant value;
  if (!arguments || !arguments->GetValueById(L"PIN", &value)) {
    throw pellard::CWinException(PELLARD_HERE, unit, kCellmodemBadArgument, L"no \"PIN\"");
  }
  pellard::ustring pin;
  // An empty variant is treated like an empty text, so whether it will do depends on emptyAllowed.
  if (value.vt() != pellard::VT_EMPTY) {
    if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, value, 0)) {
      throw pellard::CWinException(PELLARD_HERE, unit, kCellmodemBadArgument, L"the \"PIN\" is no text");
    }
    pin = value.bstrVal();
  }
  if (pin.empty() && emptyAllowed) return pin;
  // Digits only: anything else could end the command line or add fields to it.
  const bool digits = pin.find_first_not_of(L"0123456789") == pellard::ustring::npos;
  // Every PIN that leaves here non-empty has 4 to 8 digits: "1234" passes, "123" and "12a4" raise
  // the error. Callers rely on this when they put the text into a command.
  if (pin.size() < 4 || pin.size() > 8 || !digits) {
    throw pellard::CWinException(PELLARD_HERE, unit, kCellmodemBadArgument, L"a \"PIN\" is 4 to 8 digits");
  }
  return pin;
}

namespace {

std::shared_ptr<CProperty> PinTemplate() {
  return std::make_shared<CProperty>(L"PIN", CProperty::ACCESS_FULL, pellard::VT_BSTR, CProperty::FLAG_SECRET, 0);
}

}  // namespace

std::shared_ptr<IPropertySet> CAuthorizeCmd::GetModemArguments(CModem&) {
  auto set = std::make_shared<CPropertySet>();
  set->Add(PinTemplate());
  return set;
}

std::shared_ptr<IPropertySet> CAuthorizeCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                            CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  // Checked before the stream is made, so a malformed PIN sends nothing and costs none of the
  // SIM's tries.
  const pellard::ustring pin = CellPinArgument(arguments, false, CCellModem::kUnit);
  const auto stream = CellStream(modem);
  stream->Clear();
  // No "ATE0" first: a module that refuses it would refuse the PIN with it, and an echo of the
  // command is no part of the cleaned reply.
  return CellPinCommand(*stream, L"AT+CPIN=" + pin);
}

std::shared_ptr<IPropertySet> CFacilityLockCmd::GetModemArguments(CModem&) {
  auto set = std::make_shared<CPropertySet>();
  set->Add(std::make_shared<CProperty>(L"Lock", CProperty::ACCESS_FULL, pellard::VT_BOOL, 0, 0));
  set->Add(PinTemplate());
  return set;
}

std::shared_ptr<IPropertySet> CFacilityLockCmd::ExecuteOnModem(const std::shared_ptr<IPropertySet>& arguments,
                                                               CModem& modem, int* reboot) {
  if (reboot) *reboot = 0;
  pellard::Variant lock;
  if (!arguments || !arguments->GetValueById(L"Lock", &lock)) {
    throw pellard::CWinException(PELLARD_HERE, CCellModem::kUnit, kCellmodemBadArgument, L"no \"Lock\"");
  }
  // An empty choice is no choice: taken as 0 it would unlock the SIM.
  if (lock.vt() == pellard::VT_EMPTY || lock.vt() == pellard::VT_NULL ||
      !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, lock, 0)) {
    throw pellard::CWinException(PELLARD_HERE, CCellModem::kUnit, kCellmodemBadArgument, L"\"Lock\" is neither on nor off");
  }
  // An empty PIN is allowed here and leaves the last field out of the command.
  const pellard::ustring pin = CellPinArgument(arguments, true, CCellModem::kUnit);
  // The command takes 0 or 1, while a true value may convert to another number such as -1, so
  // everything but 0 becomes 1.
  const int on = lock.lVal() != 0 ? 1 : 0;
  const auto stream = CellStream(modem);
  stream->Clear();
  // Locking with the PIN 1234 gives AT+CLCK="SC",1,"1234", and without a PIN AT+CLCK="SC",1. The
  // quotes around the PIN are secure because the check above lets only digits through.
  const pellard::ustring command = pin.empty() ? pellard::ustring::format(L"AT+CLCK=\"SC\",%d", on)
                                               : pellard::ustring::format(L"AT+CLCK=\"SC\",%d,\"%ls\"", on, pin.c_str());
  return CellPinCommand(*stream, command);
}

std::shared_ptr<IPropertySet> CCellActivationCmd::GetModemArguments(CModem&) { return std::make_shared<CPropertySet>(); }

std::span<const CModemParameter::ValueEntry> GsmBandTable() {
  // Static, because the returned span only points at the rows and must stay valid after the call.
  // The number is the stored value and the text its label, so 4 is shown as "850/1900".
  static const CModemParameter::ValueEntry kTable[] = {
      {pellard::Variant::Int(0), L"850", L"", 0},      {pellard::Variant::Int(1), L"900", L"", 0},
      {pellard::Variant::Int(2), L"1800", L"", 0},     {pellard::Variant::Int(3), L"1900", L"", 0},
      {pellard::Variant::Int(4), L"850/1900", L"", 0}, {pellard::Variant::Int(5), L"900/1800", L"", 0},
      {pellard::Variant::Int(6), L"900/1900", L"", 0},
  };
  return kTable;
}

}  // namespace corvel
