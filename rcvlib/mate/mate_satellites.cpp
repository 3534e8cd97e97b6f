// The hand-written settings of the satellites sheet and the tracking pages: satellite sets, signal
// lock lists, SBAS channels, the L-band satellite list, subscription dates and the probes.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateSatellitesCategory = L"ZqvReceiverMate";
constexpr std::uint32_t kChecksum = ISession::FLAG_CHECKSUM;

// The SBAS channel's satellite, read and written by the members below rather than by name: its
// value is split into PRN and GPS number on the way.
constexpr mate::PARAM kSbasSatRow{.key = L"waas.n.sat",
                                  .path = L"waas/%d/sat",
                                  .arg = mate::ArgKind::Index,
                                  .kind = mate::ValueKind::Integer,
                                  .cacheMode = ISession::CACHE_IF_ENABLED};

pellard::ustring Trim(std::wstring_view text) {
  pellard::ustring t(text);
  t.trim(L" \t");
  return t;
}

// A whole decimal number (sign allowed) in [low, high]; false for anything else.
bool MateSatellitesWholeNumber(std::wstring_view text, long long low, unsigned long long high, long long& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  if (i == text.size()) return false;
  unsigned long long magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - L'0');
    if (magnitude > high + static_cast<unsigned long long>(-low)) return false;
  }
  if (negative ? magnitude > static_cast<unsigned long long>(-low) : magnitude > high) return false;
  out = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

bool HexNumber(std::wstring_view text, std::uint16_t& out) {
  if (text.empty() || text.size() > 4) return false;
  unsigned v = 0;
  for (const wchar_t c : text) {
    unsigned digit = 0;
    if (c >= L'0' && c <= L'9')
      digit = static_cast<unsigned>(c - L'0');
    else if (c >= L'a' && c <= L'f')
      digit = static_cast<unsigned>(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F')
      digit = static_cast<unsigned>(c - L'A' + 10);
    else
      return false;
    v = v * 16 + digit;
  }
  out = static_cast<std::uint16_t>(v);
  return true;
}

// The items of a brace list; false for unbalanced braces or quotes.
bool BraceItems(std::wstring_view reply, std::vector<pellard::ustring>& items) {
  pellard::ustring body(reply);
  if (!zqv::StripBraces(body).first) return false;
  return zqv::SplitList(body, items, L',');
}

// Satellite numbers in 8 bits: GLONASS frequency numbers are negative, the others up to 255.
constexpr long long kMinNumber = -128;
constexpr unsigned long long kMaxNumber = 255;

pellard::SYSTEMTIME ReadDate(CZqvReceiverMate& mate, const wchar_t* command) {
  const pellard::ustring reply = mate.Execute(command, ISession::CACHE_IF_ENABLED, 0, kChecksum);
  int year = 0, month = 0, day = 0;
  if (std::swscanf(reply.c_str(), L"%04d-%02d-%02d", &year, &month, &day) != 3) {
    throw pellard::CWinException(PELLARD_HERE, kMateSatellitesCategory, 13, pellard::ustring(command));
  }
  pellard::SYSTEMTIME date;
  date.wYear = static_cast<pellard::WORD>(year);
  date.wMonth = static_cast<pellard::WORD>(month);
  date.wDay = static_cast<pellard::WORD>(day);
  return date;
}

}  // namespace

bool CZqvReceiverMate::ParseSatelliteSet(std::wstring_view reply, SatelliteSet& out) {
  out.clear();
  std::vector<pellard::ustring> items;
  if (Trim(reply).empty() || !BraceItems(reply, items)) return false;
  bool clean = true;
  std::map<int, bool> byNumber;
  long long last = std::numeric_limits<long long>::min();
  for (const pellard::ustring& item : items) {
    const std::size_t eq = item.find(L'=');
    long long number = 0;
    if (eq == pellard::ustring::npos ||
        !MateSatellitesWholeNumber(Trim(item.substr(0, eq)), kMinNumber, kMaxNumber, number)) {
      clean = false;
      continue;
    }
    const bool flag = zqv::ParseBoolValue(Trim(item.substr(eq + 1)), L"y", L"n");
    if (number <= last) clean = false;
    last = std::max(last, number);
    if (!byNumber.emplace(static_cast<int>(number), flag).second) clean = false;
  }
  out.assign(byNumber.begin(), byNumber.end());
  return clean;
}

bool CZqvReceiverMate::GetSatelliteSet(std::wstring_view path, SatelliteSet& out) {
  const pellard::ustring command = pellard::ustring::format(L"print,%ls:on", pellard::ustring(path));
  return ParseSatelliteSet(Execute(command, ISession::CACHE_NEVER, 0, kChecksum), out);
}

void CZqvReceiverMate::SetSatelliteSet(std::wstring_view path, const SatelliteSet& set) {
  pellard::ustring flags;
  for (const auto& item : set) {
    if (!flags.empty()) flags += L",";
    flags += item.second ? L"y" : L"n";
  }
  Execute(pellard::ustring::format(L"set,%ls,{%ls}", pellard::ustring(mate::CheckedPath(path)), flags), ISession::CACHE_NEVER, 0,
          kChecksum);
}

bool CZqvReceiverMate::GetQzssL6SatLock(SatelliteSet& out) {
  return ParseSatelliteSet(Execute(L"print,lock/qzss/l6/sat:on", ISession::CACHE_IF_ENABLED, 0, kChecksum),
                           out);
}

void CZqvReceiverMate::SetQzssL6SatLock(const SatelliteSet& set) {
  pellard::ustring items;
  for (const auto& [number, on] : set) {
    if (!items.empty()) items += L",";
    items += pellard::ustring::format(L"%d=%ls", number, on ? L"y" : L"n");
  }
  Execute(pellard::ustring::format(L"set,lock/qzss/l6/sat,{%ls}", items), ISession::CACHE_IF_ENABLED, 0,
          kChecksum);
}

std::vector<bool> CZqvReceiverMate::ReadLockList(std::wstring_view path, std::size_t count) {
  const pellard::ustring command = pellard::ustring::format(L"print,%ls", pellard::ustring(path));
  const pellard::ustring reply = Execute(command, ISession::CACHE_IF_ENABLED, 0, kChecksum);
  std::vector<pellard::ustring> items;
  std::vector<bool> states(count, false);
  if (!BraceItems(reply, items) || items.size() != count) return states;
  for (std::size_t i = 0; i < count; ++i) states[i] = zqv::ParseBoolValue(items[i]);
  return states;
}

void CZqvReceiverMate::WriteLockList(std::wstring_view path, const std::vector<bool>& states) {
  pellard::ustring items;
  for (const bool on : states) {
    if (!items.empty()) items += L",";
    items += on ? L"on" : L"off";
  }
  Execute(pellard::ustring::format(L"set,%ls,{%ls}", pellard::ustring(mate::CheckedPath(path)), items),
          ISession::CACHE_IF_ENABLED, 0, kChecksum);
}

void CZqvReceiverMate::GetSbasSatellite(int channel, std::uint8_t& prn, std::uint8_t& gps) {
  const auto v = Get<std::int64_t>(kSbasSatRow, mate::ParamArg::Number(channel));
  prn = static_cast<std::uint8_t>(v / 100);
  gps = static_cast<std::uint8_t>(v % 100);
}

void CZqvReceiverMate::SetSbasSatellite(int channel, int prn, int gps) {
  Set(kSbasSatRow, mate::ParamArg::Number(channel), prn * 100 + gps);
}

zqv::IonoCorrections::EIonoCorrections CZqvReceiverMate::GetSbasIono(int channel) {
  // A reply without a leading number reads as "none", like any other; receiver errors pass.
  const pellard::ustring reply = Trim(Execute(pellard::ustring::format(L"print,waas/%d/ion", channel),
                                              ISession::CACHE_IF_ENABLED, 0, kChecksum));
  std::size_t digits = 0;
  while (digits < reply.size() && reply[digits] >= L'0' && reply[digits] <= L'9') ++digits;
  long long v = 0;
  if (!MateSatellitesWholeNumber(reply.substr(0, digits), 0, 9, v)) v = 0;
  return v == 1 || v == 2 ? static_cast<zqv::IonoCorrections::EIonoCorrections>(v)
                          : zqv::IonoCorrections::NONE;
}

void CZqvReceiverMate::SetSbasIono(int channel, zqv::IonoCorrections::EIonoCorrections value) {
  Execute(pellard::ustring::format(L"set,waas/%d/ion,%ls", channel,
                                   zqv::CIonoCorrectionsWrapper(value).ToString()),
          ISession::CACHE_IF_ENABLED, 0, kChecksum);
}

void CZqvReceiverMate::GetLBandSatellites(std::vector<LBAND_SATELLITE>& out) {
  out.clear();
  const pellard::ustring reply = Execute(L"print,lband/satlist", ISession::CACHE_NEVER, 0, kChecksum);
  std::vector<pellard::ustring> elements;
  if (!BraceItems(reply, elements)) return;
  for (const pellard::ustring& element : elements) {
    std::vector<pellard::ustring> fields;
    if (!BraceItems(element, fields) || fields.size() != 6) continue;
    LBAND_SATELLITE sat;
    long long frequency = 0, rate = 0;
    if (!MateSatellitesWholeNumber(fields[0], 0, UINT32_MAX, frequency) || !MateSatellitesWholeNumber(fields[1], 0, UINT16_MAX, rate) ||
        !HexNumber(fields[2], sat.serviceId) || !HexNumber(fields[3], sat.scrambler))
      continue;
    // The last field is informative: a text that is no number reads as 0.
    sat.longitude = pellard::strtod(fields[5]);
    sat.frequency = static_cast<std::uint32_t>(frequency);
    sat.symbolRate = static_cast<std::uint16_t>(rate);
    sat.name = fields[4];
    sat.name.trim(L" \"");
    out.push_back(sat);
  }
}

pellard::SYSTEMTIME CZqvReceiverMate::GetOmniVbsSubscriptionDate() {
  return ReadDate(*this, L"print,omni/vbs/sub/gdate");
}

pellard::SYSTEMTIME CZqvReceiverMate::GetOmniHpSubscriptionDate() {
  return ReadDate(*this, L"print,omni/hp/sub/gdate");
}

bool CZqvReceiverMate::HasBeiDouLock() {
  try {
    Execute(L"print,lock/beidou/sat/1", ISession::CACHE_IF_ENABLED, 0, kChecksum);
    return true;
  } catch (const pellard::CCommException&) {
    return false;
  }
}

bool CZqvReceiverMate::HasGalileoLock() {
  try {
    Execute(L"print,lock/galileo/sat/1", ISession::CACHE_IF_ENABLED, 0, kChecksum);
    return true;
  } catch (const pellard::CCommException&) {
    return false;
  }
}

std::array<bool, 2> CZqvReceiverMate::ReadPosSys() {
  const pellard::ustring reply = Execute(L"print,pos/sys", ISession::CACHE_IF_ENABLED, 0, kChecksum);
  std::vector<pellard::ustring> items;
  if (!BraceItems(reply, items) || items.size() != 2) {
    throw pellard::CWinException(PELLARD_HERE, kMateSatellitesCategory, 87, pellard::ustring(L"print,pos/sys"));
  }
  return {zqv::ParseBoolValue(Trim(items[0])), zqv::ParseBoolValue(Trim(items[1]))};
}

void CZqvReceiverMate::SetPosSysGps(bool on) {
  const std::array<bool, 2> held = ReadPosSys();
  Execute(pellard::ustring::format(L"set,pos/sys,{%ls,%ls}", on ? L"on" : L"off", held[1] ? L"on" : L"off"),
          ISession::CACHE_IF_ENABLED, 0, kChecksum);
}

void CZqvReceiverMate::SetPosSysGlonass(bool on) {
  const std::array<bool, 2> held = ReadPosSys();
  Execute(pellard::ustring::format(L"set,pos/sys,{%ls,%ls}", held[0] ? L"on" : L"off", on ? L"on" : L"off"),
          ISession::CACHE_IF_ENABLED, 0, kChecksum);
}

int CZqvReceiverMate::GetIrnssLockKind() {
  if (IsParameterPresent(L"lock/irnss/sat/8")) return 2;
  return IsParameterPresent(L"lock/irnss/sat/1") ? 1 : 0;
}

zqv::FW_VERSION CZqvReceiverMate::GetFirmwareVersion() {
  return zqv::FW_VERSION::Parse(PrintRcvVerMain());
}

}  // namespace corvel
