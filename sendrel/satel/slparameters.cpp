/*
 * Turns radio settings into SL text commands and the radio's answers back into parameter values. A
 * read asks through Query, matches the answer to a value or option and forces it in; a write
 * formats the held value and sends it through Setting, except for the port rate, which judges its
 * own reply. When the radio stays silent, the held value remains, so a later write still sends
 * what was last known. MakeParameter builds the objects from constexpr rows: the kind picks the
 * class, and the option table or range picks the constructor.
 */
#include "sendrel/satel/slparameters.h"

#include <cwctype>

#include "pellard/exception.h"
#include "pellard/translator.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/modem/parameterpass.h"

namespace corvel::SATELLINE_3AS {

namespace {

// Conversions use US English whatever the PC's regional settings, so an answer such as "438.5" is
// read with the point as its decimal sign.
constexpr pellard::LCID kSlparametersLcid = pellard::LCID_EN_US;

[[noreturn]] void SlparametersRefused(const char* function, const pellard::ustring& command, const pellard::ustring& answer) {
  throw pellard::CCommException(__FILE__, __LINE__, function, L"Satel", command, answer, L"Modem");
}

[[noreturn]] void BadText(const char* function, const pellard::ustring& id) {
  throw pellard::CWinException(__FILE__, __LINE__, function, L"Satel", 87, id + L" holds a control character");
}

std::vector<pellard::ustring> Split(const pellard::ustring& text, wchar_t at, bool trailing) {
  std::vector<pellard::ustring> items;
  text.split(at, items, trailing);
  return items;
}

// Carries a class as a function argument, so that the generic lambda in MakeParameter can get it
// back through decltype(tag)::type.
template <class T>
struct Tag {
  using type = T;
};

// The value converted to vt; nullopt when it cannot be.
std::optional<pellard::Variant> As(pellard::Variant v, pellard::VARTYPE vt) {
  // Checked before the conversion, because by the usual VARIANT rules an empty value converts to 0
  // and would pass for a number the radio had told.
  if (v.vt() == pellard::VT_EMPTY || v.vt() == pellard::VT_NULL) return std::nullopt;
  if (!pellard::VariantChangeType(kSlparametersLcid, vt, v, 0)) return std::nullopt;
  return v;
}

}  // namespace

// The text pointer decides the type of the value: {0, L"O", L"OFF"} becomes the text "O" and its 0
// is ignored, while {1250, nullptr, L"12.5"} becomes the integer 1250. Null display and command
// pointers become empty strings.
std::vector<CModemParameter::ValueEntry> EntriesOf(std::span<const SlValue> values) {
  std::vector<CModemParameter::ValueEntry> entries;
  entries.reserve(values.size());
  for (const SlValue& v : values) {
    entries.push_back({v.text ? pellard::Variant(v.text) : pellard::Variant::Int(static_cast<std::int32_t>(v.number)),
                       v.display ? v.display : L"", v.command ? v.command : L"", v.level});
  }
  return entries;
}

CUhfParameter::CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id,
                             int access, pellard::VARTYPE vt, int flags, std::uint8_t pl)
    : CModemParameter(order, id, access, vt, flags, pl), m_command(command), m_terminator(terminator) {}

CUhfParameter::CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id,
                             int access, pellard::VARTYPE vt, int flags, std::uint8_t pl, const pellard::Variant& min,
                             const pellard::Variant& max, Match match)
    : CModemParameter(order, id, access, vt, flags, pl, min, max),
      m_command(command),
      m_terminator(terminator),
      m_match(match) {}

CUhfParameter::CUhfParameter(int order, std::wstring_view command, std::wstring_view terminator, std::wstring_view id,
                             int access, pellard::VARTYPE vt, int flags, std::uint8_t pl,
                             std::span<const ValueEntry> table, Match match)
    : CModemParameter(order, id, access, vt, flags, pl, table, true),
      m_command(command),
      m_terminator(terminator),
      m_match(match) {}

std::shared_ptr<IProperty> CUhfParameter::Clone() const { return std::make_shared<CUhfParameter>(*this); }

pellard::ustring CUhfParameter::Ask(CModemStream& stream) const {
  return Query(stream, m_command + L"?", m_terminator);
}

void CUhfParameter::ReadFromModem(CModemStream& stream) {
  // An empty command marks a parameter without radio I/O of its own, such as the single address
  // rows, whose values CAddressesProto fills in.
  if (m_command.empty()) return;
  const pellard::ustring answer = Ask(stream);
  // Silence keeps what the radio last told: an empty value would erase its own at the next write.
  // Neither silence nor an error answer is ever shown as the value; the row says it was not read.
  if (answer.empty()) return SetNote(NotReadNote(pellard::CTranslatorInstance::Ref().Xlate(L"no answer")));
  if (IsAnswer(answer, L"ERROR")) return SetNote(NotReadNote(answer));
  if (m_match == Match::Value) {
    // A refused value ends the read quietly unless ShowUnlisted was called. In that case the
    // answer is added as an option first, and the second attempt can then find it in the set.
    if (SetValueForced(pellard::Variant(answer)) || !m_showUnlisted) return;
    if (GetOptionSet().AddOption(pellard::Variant(answer), answer)) SetValueForced(pellard::Variant(answer));
    return;
  }
  const IOptionSet* options = GetOptions();
  // With no options to pick from, Described takes the answer itself as the value, and
  // CommandPrefix leaves the value alone.
  if (!options || options->GetCount() == 0) {
    if (m_match == Match::Described) SetValueForced(pellard::Variant(answer));
    return;
  }
  // The first match wins, so the table order matters where one option's text begins another's.
  for (unsigned i = 0; i < options->GetCount(); ++i) {
    const IOption* option = options->GetAt(i);
    const pellard::ustring description = option->GetAlias();
    if (m_match == Match::CommandPrefix) {
      // An empty alias is passed over, since it would be a prefix of every answer. For "20.0 kHz"
      // against the alias "20.0", the first four characters are compared and the rest is ignored.
      if (!description.empty() && answer.size() >= description.size() &&
          IsAnswer(std::wstring_view(answer).substr(0, description.size()), description)) {
        SetValueForced(option->GetValue());
        return;
      }
      continue;
    }
    // A numeric option is compared by its text: 1250 becomes "1250" and then has to equal the
    // whole answer.
    const auto text = As(option->GetValue(), pellard::VT_BSTR);
    if ((text && IsAnswer(answer, text->bstrVal())) || (!description.empty() && IsAnswer(answer, description))) {
      SetValueForced(option->GetValue());
      return;
    }
  }
}

pellard::ustring CUhfParameter::SettingText() const {
  pellard::ustring text;
  // Described converts the stored value directly, while the other modes send the parameter's own
  // formatted string. A value that cannot be converted leaves the text empty.
  if (m_match == Match::Described) {
    if (const auto plain = As(GetValue(), pellard::VT_BSTR)) text = plain->bstrVal();
  } else {
    text = GetValueString(kSlparametersLcid);
  }
  // The check runs on the finished text before the caller sends anything, so a refusal leaves the
  // radio untouched.
  if (!IsPlainText(text)) BadText(__func__, GetId());
  return text;
}

void CUhfParameter::WriteToModem(CModemStream& stream) {
  if (m_command.empty() || GetAccess() != ACCESS_FULL) return;
  Setting(stream, m_command + L"=" + SettingText());
}

// --- the port rate --------------------------------------------------------------------------

std::shared_ptr<IProperty> CBaudRate::Clone() const { return std::make_shared<CBaudRate>(*this); }

void CBaudRate::ReadFromModem(CModemStream& stream) {
  if (GetCommand().empty()) return;
  // Only the first item counts: "9600,8,N,1" gives "9600" and the line format after it is ignored.
  const auto items = Split(Ask(stream), L',', false);
  if (!items.empty() && !items[0].empty()) SetValueForced(pellard::Variant(items[0]));
}

void CBaudRate::WriteToModem(CModemStream& stream) {
  // Reset before anything can return or throw, so a skipped or refused write cannot leave the
  // previous rate standing as acknowledged.
  m_acknowledged.reset();
  if (GetCommand().empty()) return;
  const auto rate = As(GetValue(), pellard::VT_UI4);
  // A rate that holds no number is not sent: the host would have no rate to follow.
  if (!rate) return;
  const pellard::ustring setting = pellard::ustring::format(L"%ls=%u,8,N,1", GetCommand().c_str(), rate->ulVal());
  stream.Clear();
  stream.Write(setting);
  pellard::ustring answer;
  pellard::ustring matched;
  // The reply is read as a line up to the CR, whereas Setting stops at the OK itself. Only the
  // first word is judged, so text after OK does no harm, while silence or any other word throws.
  stream.ReadUntil(answer, matched, L"\r", kSettingMs, false);
  const auto words = Split(answer.trim(), L' ', false);
  if (words.empty() || !IsAnswer(words[0], L"OK")) SlparametersRefused(__func__, setting, answer);
  m_acknowledged = rate->ulVal();
}

// --- the call sign --------------------------------------------------------------------------

std::shared_ptr<IProperty> CCallSign::Clone() const { return std::make_shared<CCallSign>(*this); }

void CCallSign::ReadFromModem(CModemStream& stream) {
  if (GetCommand().empty()) return;
  // The last field is empty when the sign is off, and it must still be counted: "0,15," has to
  // give three items, or the size check below would return and leave the old sign in place.
  const auto items = Split(Ask(stream), L',', true);
  if (items.size() <= 2) return;
  // The first field is the on flag. When it is 0 the value becomes an empty text, even if the
  // third field still holds a sign.
  const bool on = std::wcstol(items[0].c_str(), nullptr, 10) != 0;
  SetValueForced(pellard::Variant(on ? items[2] : pellard::ustring()));
}

void CCallSign::WriteToModem(CModemStream& stream) {
  if (GetCommand().empty()) return;
  const pellard::ustring text = SettingText();
  // An empty text switches the sign off with "SL@C=0,15,", which CCallSign::ReadFromModem reads
  // back as empty.
  Setting(stream, text.empty() ? GetCommand() + L"=0,15," : GetCommand() + L"=1,15," + text);
}

// --- the addresses --------------------------------------------------------------------------

std::shared_ptr<IProperty> CAddressesProto::Clone() const { return std::make_shared<CAddressesProto>(*this); }

// Does nothing until SetAddresses has handed over four parameters, which must be non-null and in
// the order RX1, RX2, TX1, TX2. An answer with any other number of groups changes none of them.
void CAddressesProto::ReadFromModem(CModemStream& stream) {
  if (GetCommand().empty() || m_addresses.size() != 4) return;
  const auto items = Split(Ask(stream), L',', true);
  if (items.size() != 4) return;
  for (std::size_t i = 0; i < 4; ++i) {
    pellard::ustring item = items[i];
    m_addresses[i]->SetValue(pellard::Variant(item.trim()), kSlparametersLcid);
  }
}

void CAddressesProto::WriteToModem(CModemStream& stream) {
  if (GetCommand().empty() || m_addresses.size() != 4) return;
  unsigned values[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // Converting to VT_UI2 keeps each address within 16 bits, so %04X gives exactly four digits:
    // 26 goes out as 001A. All four are converted before the command is built, so one missing
    // value stops the whole write.
    const auto v = As(m_addresses[i]->GetValue(), pellard::VT_UI2);
    // Four zeros over addresses that were never read would be worse than leaving them.
    if (!v) return;
    values[i] = v->uiVal();
  }
  Setting(stream, pellard::ustring::format(L"%ls=%04X,%04X,%04X,%04X", GetCommand().c_str(), values[0], values[1],
                                           values[2], values[3]));
}

// --- channels and version -------------------------------------------------------------------

std::vector<CModemParameter::ValueEntry> ReadChannels(CModemStream& stream) {
  std::vector<CModemParameter::ValueEntry> channels;
  pellard::ustring count = Query(stream, L"SL!C?", L"\r");
  // Skips any text before the count. If there is no digit at all, wcstol sees an empty string and
  // gives 0, so no channel is asked for.
  std::size_t first = 0;
  while (first < count.size() && !std::iswdigit(count[first])) ++first;
  const long n = std::wcstol(count.c_str() + first, nullptr, 10);
  // Channels are numbered from 0. The cap of 1000 bounds the loop when the count is garbled, as
  // each silent query costs several seconds.
  for (long i = 0; i < n && i < 1000; ++i) {
    pellard::ustring answer = Query(stream, pellard::ustring::format(L"SL!F?%d", static_cast<int>(i)), L"\r");
    answer.trim();
    pellard::Variant value(answer);
    // An answer that is not a number is dropped, so the list can be shorter than the count. The
    // value becomes a double, while the radio's own text is kept for display.
    if (!pellard::VariantChangeType(kSlparametersLcid, pellard::VT_R8, value, 0)) continue;
    channels.push_back({value, answer, L"", 0});
  }
  return channels;
}

bool ReadVersion(CModemStream& stream, SoftVersion& version, pellard::ustring* text) {
  const pellard::ustring answer = Query(stream, L"SL%V?", L"\r").trim();
  // Handed out before parsing, so the caller has the raw answer even when false is returned.
  if (text) *text = answer;
  return ParseVersion(answer, version);
}

// --- rows -----------------------------------------------------------------------------------

bool Passes(SlGate gate, const SoftVersion& version) {
  // The version gates are strict: 3.38 itself does not pass Above338, but 3.39 does.
  switch (gate) {
    case SlGate::Always:
      return true;
    case SlGate::Above338:
      return version.Above(3, 38);
    case SlGate::Above358:
      return version.Above(3, 58);
    case SlGate::Unlisted:
    case SlGate::Bluetooth:
      return false;
  }
  return false;
}

std::shared_ptr<CModemParameter> MakeParameter(const SlRow& row,
                                               const std::vector<CModemParameter::ValueEntry>* options,
                                               CUhfParameter::Match optionMatch) {
  if (row.kind == SlKind::Group) {
    return std::make_shared<CModemParameter>(row.order, row.id, row.access, row.vt, row.flags, row.pl);
  }
  // The constructors below get a span into this local table, so the span is valid only while the
  // object is being built.
  const std::vector<CModemParameter::ValueEntry> table = options ? *options : EntriesOf(row.values);
  const auto make = [&](auto tag) -> std::shared_ptr<CModemParameter> {
    using T = typename decltype(tag)::type;
    // A given option list takes this path even when it is empty, so the row's own range is not
    // used in its place.
    if (!table.empty() || options) {
      return std::make_shared<T>(row.order, row.command, row.terminator, row.id, row.access, row.vt, row.flags,
                                 row.pl, std::span<const CModemParameter::ValueEntry>(table),
                                 row.kind == SlKind::Prefix ? CUhfParameter::Match::CommandPrefix : optionMatch);
    }
    // Text rows get unsigned bounds and all others signed ones, which keeps limits such as -118 to
    // -80 negative.
    if (row.ranged) {
      const bool text = row.vt == pellard::VT_BSTR;
      const auto bound = [&](long long v) {
        return text ? pellard::Variant::UInt(static_cast<std::uint32_t>(v))
                    : pellard::Variant::Int(static_cast<std::int32_t>(v));
      };
      return std::make_shared<T>(row.order, row.command, row.terminator, row.id, row.access, row.vt, row.flags,
                                 row.pl, bound(row.min), bound(row.max), optionMatch);
    }
    // No match mode is passed here, so a row with neither table nor range reads its answer as the
    // value, whatever optionMatch says.
    return std::make_shared<T>(row.order, row.command, row.terminator, row.id, row.access, row.vt, row.flags, row.pl);
  };
  switch (row.kind) {
    case SlKind::BaudRate:
      return make(Tag<CBaudRate>{});
    case SlKind::CallSign:
      return make(Tag<CCallSign>{});
    case SlKind::Addresses:
      return make(Tag<CAddressesProto>{});
    // Kinds without a class of their own here, StoredChannels and OutputPower among them, become a
    // plain CUhfParameter. A model that needs more for them has to build them itself.
    default:
      return make(Tag<CUhfParameter>{});
  }
}

}  // namespace corvel::SATELLINE_3AS
