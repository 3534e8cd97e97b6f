// The mate's operations on the receiver's built-in NTRIP caster: its casters with their streams,
// and its users, read as whole trees and written field by field.
#include <map>
#include <utility>
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateCasterCategory = L"ZqvReceiverMate";

[[noreturn]] void MateCasterMalformed(const wchar_t* what) {
  throw pellard::CWinException(PELLARD_HERE, kMateCasterCategory, 87, what);
}

// The items of a braced list; false when the text does not parse.
bool BracedItems(pellard::ustring text, std::vector<pellard::ustring>& items) {
  items.clear();
  return zqv::StripBraces(text).first && zqv::SplitList(text, items, L',');
}

// "<name>=<value>" split at its first "=" outside quotes and braces; false without one.
bool NameValue(const pellard::ustring& item, pellard::ustring& name, pellard::ustring& value) {
  std::vector<pellard::ustring> parts;
  if (!zqv::SplitList(item, parts, L'=', true) || parts.size() != 2) return false;
  name = parts[0];
  name.trim();
  value = parts[1];
  return true;
}

// A name of decimal digits, 0 to 255.
bool MateCasterNumber(const pellard::ustring& name, std::uint8_t& number) {
  if (name.empty() || name.size() > 3) return false;
  unsigned n = 0;
  for (const wchar_t c : name) {
    if (c < L'0' || c > L'9') return false;
    n = n * 10 + unsigned(c - L'0');
  }
  if (n > 255) return false;
  number = static_cast<std::uint8_t>(n);
  return true;
}

// The name=value items of a braced value; false when it does not parse.
bool Fields(const pellard::ustring& value, std::map<pellard::ustring, pellard::ustring>& fields) {
  fields.clear();
  std::vector<pellard::ustring> items;
  if (!BracedItems(value, items)) return false;
  for (const pellard::ustring& item : items) {
    pellard::ustring name, text;
    if (NameValue(item, name, text)) fields[name] = text;
  }
  return true;
}

// The decimal port of a caster; 87 for anything else.
std::uint16_t Port(const pellard::ustring& text) {
  const pellard::ustring t = zqv::UnquoteValue(text);
  unsigned n = 0;
  if (t.empty() || t.size() > 5) MateCasterMalformed(L"a caster's port is no number");
  for (const wchar_t c : t) {
    if (c < L'0' || c > L'9') MateCasterMalformed(L"a caster's port is no number");
    n = n * 10 + unsigned(c - L'0');
  }
  if (n > 65535) MateCasterMalformed(L"a caster's port is out of range");
  return static_cast<std::uint16_t>(n);
}

pellard::CSystemTime Time(const pellard::ustring& text) {
  pellard::SYSTEMTIME t{};
  zqv::ParseDuration(zqv::UnquoteValue(text), t);
  return pellard::CSystemTime(t);
}

// The numbered items of a tree's print: (number, braced value); an item of another form is left
// out, or refused (87) when strict.
std::vector<std::pair<std::uint8_t, pellard::ustring>> NumberedItems(const pellard::ustring& reply, bool strict) {
  std::vector<pellard::ustring> items;
  if (!BracedItems(reply, items)) MateCasterMalformed(L"the caster's tree does not parse");
  std::vector<std::pair<std::uint8_t, pellard::ustring>> out;
  for (const pellard::ustring& item : items) {
    pellard::ustring name, value;
    std::uint8_t number = 0;
    if (NameValue(item, name, value) && MateCasterNumber(name, number)) {
      out.emplace_back(number, std::move(value));
    } else if (strict) {
      MateCasterMalformed(L"an item of the caster's tree is not numbered");
    }
  }
  return out;
}

}  // namespace

void CZqvReceiverMate::GetCasterConfig(NtripCasterList& out) {
  out.clear();
  const auto casters = NumberedItems(
      Execute(L"print,/app/ntrip/caster:on", ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM), false);
  for (const auto& [caster, value] : casters) {
    std::vector<pellard::ustring> parts;
    if (!BracedItems(value, parts)) MateCasterMalformed(L"a caster does not parse");
    NTRIP_CASTER_CONFIG config;
    bool hasPort = false;
    for (const pellard::ustring& part : parts) {
      pellard::ustring field, text;
      if (!NameValue(part, field, text)) continue;
      std::uint8_t stream = 0;
      if (field == L"port") {
        config.port = Port(text);
        hasPort = true;
      } else if (MateCasterNumber(field, stream)) {
        std::map<pellard::ustring, pellard::ustring> fields;
        if (!Fields(text, fields)) MateCasterMalformed(L"a caster's stream does not parse");
        const auto n = fields.find(L"name");
        const auto m = fields.find(L"msgset");
        if (n == fields.end() || m == fields.end()) continue;
        config.streams[stream] = {zqv::UnquoteValue(n->second), zqv::UnquoteValue(m->second), {}};
      }
    }
    if (hasPort) out[caster] = std::move(config);
  }
}

void CZqvReceiverMate::GetCasterUsers(NtripCasterUsers& out) {
  out.clear();
  const auto users = NumberedItems(
      Execute(L"print,/app/ntrip/caster/usr:on", ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM), true);
  for (const auto& [number, value] : users) {
    std::map<pellard::ustring, pellard::ustring> fields;
    if (!Fields(value, fields)) MateCasterMalformed(L"a caster user does not parse");
    const wchar_t* const keys[] = {L"name", L"passwd", L"grpnum", L"startat", L"expireat"};
    bool complete = true;
    for (const wchar_t* key : keys) complete = complete && fields.count(key) != 0;
    if (!complete) continue;
    NTRIP_CASTER_USER user;
    user.name = zqv::UnquoteValue(fields[L"name"]);
    user.password = zqv::UnquoteValue(fields[L"passwd"]);
    user.group = zqv::CNtripCasterUserGroupWrapper(zqv::UnquoteValue(fields[L"grpnum"])).Get();
    user.start = Time(fields[L"startat"]);
    user.expiry = Time(fields[L"expireat"]);
    out[number] = std::move(user);
  }
}

void CZqvReceiverMate::SetCasterPort(unsigned caster, unsigned port) {
  Execute(pellard::ustring::format(L"set,/app/ntrip/caster/%u/port,%u", caster, port), ISession::CACHE_NEVER, 0,
          ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SetCasterStreamName(unsigned caster, unsigned stream, std::wstring_view name) {
  Execute(pellard::ustring::format(L"set,/app/ntrip/caster/%u/%u/name,%ls", caster, stream,
                                   mate::CommandValue(name, zqv::ValueForm::Text).c_str()),
          ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SetCasterStreamMessageSet(unsigned caster, unsigned stream, std::wstring_view msgset) {
  Execute(pellard::ustring::format(L"set,/app/ntrip/caster/%u/%u/msgset,%ls", caster, stream,
                                   mate::CommandValue(msgset, zqv::ValueForm::Text).c_str()),
          ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

namespace {

pellard::ustring UserSet(unsigned user, const wchar_t* field, std::wstring_view value, bool quoted) {
  const pellard::ustring v = mate::CommandValue(value, quoted ? zqv::ValueForm::Text : zqv::ValueForm::Bare);
  return pellard::ustring::format(L"set,/app/ntrip/caster/usr/%02u/%ls,%ls", user, field, v.c_str());
}

}  // namespace

void CZqvReceiverMate::SetCasterUserName(unsigned user, std::wstring_view name) {
  Execute(UserSet(user, L"name", name, true), ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SetCasterUserPassword(unsigned user, std::wstring_view password) {
  Execute(UserSet(user, L"passwd", password, true), ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SetCasterUserGroup(unsigned user, zqv::NtripCasterUserGroup::ENtripCasterUserGroup group) {
  Execute(UserSet(user, L"grpnum", zqv::CNtripCasterUserGroupWrapper(group).ToString(), false),
          ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SetCasterUserStartAt(unsigned user, const pellard::SYSTEMTIME& time) {
  Execute(UserSet(user, L"startat", zqv::FormatDuration(time), true), ISession::CACHE_NEVER, 0,
          ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SetCasterUserExpireAt(unsigned user, const pellard::SYSTEMTIME& time) {
  Execute(UserSet(user, L"expireat", zqv::FormatDuration(time), true), ISession::CACHE_NEVER, 0,
          ISession::FLAG_CHECKSUM);
}

}  // namespace corvel
