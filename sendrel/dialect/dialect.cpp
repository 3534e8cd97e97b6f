/*
 * Exchanges text commands with a radio modem over a CModemStream and turns the replies into
 * values, rows or exceptions. The senders write one command and then read a fixed number of reply
 * lines, so a line left unread by one call would be taken as the answer to the next. The list
 * reader instead collects text until the closing OK or a long silence. A second group works
 * without the stream: it judges an identify answer already received against a DialectMember and
 * builds the property set from it. Nothing is remembered between calls; all state is in the
 * arguments.
 */
#include "sendrel/dialect/dialect.h"

#include <algorithm>
#include <new>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/variant.h"
#include "pellard/winconst.h"
#include "rcvlib/props/option.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"

namespace corvel::dialect {

namespace {

constexpr std::wstring_view kDialectOk = L"OK";
constexpr std::wstring_view kError = L"Error";
constexpr std::wstring_view kListEnd = L"OK\r\n";
constexpr std::uint32_t kListSliceMs = 1000;
constexpr std::uint32_t kDialectTimeout = 1460;
constexpr std::uint32_t kDialectBadArgument = 87;
// IdentityProperties looks up these same labels by its own literals, so a changed label has to be
// changed in both places.
constexpr std::wstring_view kLabels[] = {L"Firmware version:", L"Board Revision:", L"Serial Number:"};

[[noreturn]] void DialectRefused(std::wstring_view source, std::wstring_view command, std::wstring_view reply,
                          const char* function) {
  throw pellard::CCommException(__FILE__, __LINE__, function, pellard::ustring(source), pellard::ustring(command),
                                pellard::ustring(reply), L"Modem");
}

// The whole line must be OK, in either case; a line that merely contains it does not count.
bool IsOk(std::wstring_view line) { return pellard::CompareNoCase(line, kDialectOk) == 0; }

// The text after the label up to the line end (empty when either is missing).
pellard::ustring Field(const pellard::ustring& text, std::wstring_view label, bool trim) {
  const std::size_t at = text.find(label);
  if (at == std::wstring::npos) return {};
  const std::size_t from = at + label.size();
  const std::size_t end = text.find(L"\r\n", from);
  pellard::ustring value(text.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from));
  if (trim) value.trim(L' ');
  return value;
}

// Wraps the text as a read-only string property.
std::shared_ptr<CProperty> DialectText(const wchar_t* id, std::wstring_view value) {
  return std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0,
                                     pellard::Variant(value));
}

}  // namespace

// The strict form of a set: any reply other than OK raises, with the reply as the reason. A
// timeout of 0 selects the stream's default line timeout.
void SendSetCommand(std::wstring_view source, CModemStream& stream, std::wstring_view command,
                    std::uint32_t timeoutMs) {
  stream.WriteLine(command);
  pellard::ustring reply;
  stream.ReadLine(reply, timeoutMs ? timeoutMs : CModemStream::kReadLineTimeoutMs);
  if (!IsOk(reply)) DialectRefused(source, command, reply, __func__);
}

namespace {

// The two reply lines of a read; a first line holding "Error" raises before the second is read.
void AskTwoLines(std::wstring_view source, CModemStream& stream, std::wstring_view command, pellard::ustring& first,
                 pellard::ustring& second, const char* function, bool wholeLine = false) {
  // The caller passes its own function name so that the exception names the call that failed, not
  // this helper. With wholeLine false the reason starts at the error word: "12 Error: range" is
  // reported as "Error: range".
  stream.WriteLine(command);
  stream.ReadLine(first);
  if (const std::size_t error = first.find(kError); error != std::wstring::npos) {
    DialectRefused(source, command, wholeLine ? first : pellard::ustring(first.substr(error)), function);
  }
  stream.ReadLine(second);
}

}  // namespace

// An empty result has three causes: the second line was not OK, the first had no single "=", or
// the value itself was empty. QueryTolerant tells the first two apart from a value.
pellard::ustring QueryParameter(std::wstring_view source, CModemStream& stream, std::wstring_view command) {
  pellard::ustring first;
  pellard::ustring second;
  AskTwoLines(source, stream, command, first, second, __func__);
  pellard::ustring value;
  if (!IsOk(second) || !ValueField(first, value)) return {};
  return value;
}

// Accepts any reply line without "Error", even an empty one, where SendSetCommand insists on OK.
// The search is case-sensitive.
void SendTolerantSet(std::wstring_view source, CModemStream& stream, std::wstring_view command, bool wholeLine) {
  stream.WriteLine(command);
  pellard::ustring reply;
  stream.ReadLine(reply);
  if (const std::size_t error = reply.find(kError); error != std::wstring::npos) {
    DialectRefused(source, command, wholeLine ? reply : pellard::ustring(reply.substr(error)), __func__);
  }
}

TolerantReply QueryTolerant(std::wstring_view source, CModemStream& stream, std::wstring_view command,
                            pellard::ustring& value) {
  pellard::ustring first;
  pellard::ustring second;
  AskTwoLines(source, stream, command, first, second, __func__);
  if (!IsOk(second)) return TolerantReply::NotOk;
  return ValueField(first, value) ? TolerantReply::Value : TolerantReply::NoValue;
}

pellard::ustring QueryFirstLine(std::wstring_view source, CModemStream& stream, std::wstring_view command) {
  pellard::ustring first;
  pellard::ustring second;
  // The second line is read and dropped, whatever it says, so that it does not become the reply to
  // the next command.
  AskTwoLines(source, stream, command, first, second, __func__, true);
  return first;
}

// Exactly one "=" is required: POWER = "5" gives 5, while A=B=C splits into three fields and is
// refused. On false the value is left untouched.
bool ValueField(const pellard::ustring& line, pellard::ustring& value) {
  std::vector<pellard::ustring> fields;
  // "key=" is a key with an empty value, not a line without one.
  if (line.split(L'=', fields, true) != 2) return false;
  value = fields[1];
  // Blanks go first, because a quote can be stripped only once it is the outermost character.
  value.trim(L' ');
  value.trim(L'"');
  return true;
}

// For an option property the text may be an option's value written as text, its US English name
// or, when strict, its alias. The fixed locale keeps the match independent of the machine's
// settings.
bool MatchValueText(CProperty& property, const pellard::ustring& text, bool strict) {
  if (property.GetKind() != CProperty::KIND_OPTIONS) return property.SetValueForced(pellard::Variant(text));
  const COptionSet& options = property.GetOptionSet();
  bool matched = false;
  for (unsigned i = 0; i < options.GetCount(); ++i) {
    const IOption* option = options.GetAt(i);
    pellard::Variant number = option->GetValue();
    const bool asNumber = pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BSTR, number, 0) &&
                          pellard::CompareNoCase(number.bstrVal(), text) == 0;
    if (asNumber || pellard::CompareNoCase(option->GetText(pellard::LCID_EN_US), text) == 0 ||
        (strict && !option->GetAlias().empty() && pellard::CompareNoCase(option->GetAlias(), text) == 0)) {
      // The setter stands before the "||" so that it runs for every matching option; in the other
      // order an earlier success would skip it.
      matched = property.SetValueForced(option->GetValue()) || matched;
    }
  }
  return matched;
}

std::vector<pellard::ustring> ReadList(std::wstring_view source, CModemStream& stream, std::wstring_view command) {
  stream.WriteLine(command);
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  std::uint64_t lastByte = clock->NowMs();
  pellard::ustring all;
  // The radio's reason is its line; a radio that refuses the list may send nothing after it.
  const auto refusal = [&]() -> bool {
    const std::size_t error = all.find(kError);
    if (error == std::wstring::npos) return false;
    // Waits for the end of the error line, so that a reason split over two slices is not reported
    // cut short.
    const std::size_t end = all.find(L"\r\n", error);
    if (end == std::wstring::npos) return false;
    // The name is spelled out because __func__ inside a lambda names the lambda's call operator.
    DialectRefused(source, command, all.substr(error, end - error), "ReadList");
  };
  std::size_t end = std::wstring::npos;
  // Bounded by silence rather than in all: a long list at a slow rate takes its time.
  while (end == std::wstring::npos) {
    pellard::ustring reply;
    pellard::ustring matched;
    const int got = stream.ReadUntil(reply, matched, kListEnd.data(), kListSliceMs, false);
    if (!reply.empty() || got >= 0) lastByte = clock->NowMs();
    all += reply;
    if (got >= 0) {
      // The end is taken before the terminator is appended, so the closing OK stays out of the
      // rows.
      end = all.size();
      all += matched;
    } else {
      // Catches a terminator split between slices: "O" at the end of one and "K\r\n" in the next
      // match only in the joined text.
      end = all.find(kListEnd);
    }
    if (refusal()) break;
    // Silence is checked only between slices, so the timeout can come up to about one slice late.
    if (end == std::wstring::npos && clock->NowMs() - lastByte >= kListSilenceMs) {
      throw pellard::CWinException(__FILE__, __LINE__, __func__, pellard::ustring(source), kDialectTimeout,
                                   L"the channel list did not end");
    }
  }
  pellard::ustring text(all.substr(0, end));
  text.replace(L"\r", L"");
  std::vector<pellard::ustring> lines;
  text.split(L'\n', lines, false);
  // A blank line between the rows (or before "OK") is no row.
  std::erase_if(lines, [](const pellard::ustring& line) { return line.empty(); });
  return lines;
}

// Rejects every character below 0x20, tab included, and 0x7F. A carriage return or line feed
// inside a value could otherwise break the command line in two.
void RequirePlainText(std::wstring_view source, std::wstring_view text, const char* function) {
  for (const wchar_t c : text) {
    if (c < 0x20 || c == 0x7F) {
      throw pellard::CWinException(__FILE__, __LINE__, function, pellard::ustring(source), kDialectBadArgument,
                                   L"a control character in a value");
    }
  }
}

// Returns 0 for a match, 1 when the model text is absent or the mode rules the member out, and 2
// when the model text is there but a required label, the mode or an end marker is not.
int CheckIdentity(const DialectMember& member, const std::string& answer) {
  const pellard::ustring text = pellard::ustring::fromUtf8(answer);
  if (text.find(member.modelText) == std::wstring::npos) return 1;
  if (!member.refusedMode.empty() && text.find(L"Mode:") != std::wstring::npos &&
      Field(text, L"Mode:", true) == member.refusedMode) {
    return 1;
  }
  if (member.labels) {
    for (const std::wstring_view label : kLabels) {
      if (text.find(label) == std::wstring::npos) return 2;
    }
  }
  if (!member.requiredMode.empty() && text.find(L"Mode:") == std::wstring::npos) return 2;
  const bool ended = std::any_of(member.ends.begin(), member.ends.end(),
                                 [&](std::wstring_view end) { return text.find(end) != std::wstring::npos; });
  if (!ended) return 2;
  // Compared only after an end marker has been seen, since a mode value still arriving could look
  // like a different one.
  if (!member.requiredMode.empty() && pellard::CompareNoCase(Field(text, L"Mode:", true), member.requiredMode) != 0) {
    return 1;
  }
  return 0;
}

pellard::ustring IdentificationText(const DialectMember& member, const pellard::ustring& answer) {
  std::size_t cut = std::wstring::npos;
  for (const std::wstring_view end : member.ends) {
    // find gives npos for an absent marker, the largest value, so min keeps the earliest marker
    // present; with none present the whole answer is kept.
    cut = std::min(cut, answer.find(end));
  }
  pellard::ustring text(answer.substr(0, cut));
  if (member.strict) text.trim(L' ');
  return text;
}

std::shared_ptr<IPropertySet> IdentityProperties(const DialectMember& member, std::wstring_view id,
                                                 std::wstring_view manufacturer, std::wstring_view model,
                                                 const std::string& answer) {
  // Anything but a full match gives null, so an incomplete answer never yields a partly filled
  // set. For a member that does not require the labels, a missing one still adds its property,
  // with empty text.
  if (CheckIdentity(member, answer) != 0) return nullptr;
  const pellard::ustring text = pellard::ustring::fromUtf8(answer);
  auto set = std::make_shared<CPropertySet>();
  set->Add(DialectText(L"UID", id));
  set->Add(DialectText(L"Manufacturer", manufacturer));
  set->Add(DialectText(L"Model", model));
  set->Add(DialectText(L"Serial Number", Field(text, L"Serial Number:", member.strict)));
  set->Add(DialectText(L"Firmware Version", Field(text, L"Firmware version:", member.strict)));
  set->Add(DialectText(L"Hardware Version", Field(text, L"Board Revision:", member.strict)));
  set->Add(DialectText(L"Identification", IdentificationText(member, text)));
  return set;
}

void MemberPortCapabilities(CModem::PORT_CAPABILITIES& c, std::uint32_t baudRates) {
  c.first = 2;
  c.baudRates = baudRates;
  c.dataBits = pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE;
  c.rtsCts = 0;
}

CModem::MODEMINFO* MemberModemInfo(void* storage, const wchar_t* id, const wchar_t* model, unsigned guardMs) {
  // Builds the object in the caller's storage, which must be large and aligned enough for a
  // MODEMINFO and outlive the returned pointer. That pointer must not be deleted.
  auto* info = new (storage) CModem::MODEMINFO();
  info->id = id;
  info->manufacturer = L"Orvanta";
  info->model = model;
  info->identifyCommand = "ATI\r\n";
  info->escapeSequence = "++++";
  info->exitCommand = "ATO\r\n";
  info->guardTimeBefore = guardMs;
  info->guardTimeAfter = guardMs;
  info->sameRateSecondary = true;
  return info;
}

bool IsListed(std::span<const std::wstring_view> receivers, const wchar_t* receiverModel) {
  if (!receiverModel) return false;
  return std::any_of(receivers.begin(), receivers.end(),
                     [&](std::wstring_view host) { return pellard::CompareNoCase(receiverModel, host) == 0; });
}

}  // namespace corvel::dialect
