// The mate's receiver information readings that need more than one row's conversion: the user id,
// the memory size, the uptime, the load, the clocks, the boot hash and the diagnostics report.
#include <cwchar>
#include <vector>

#include "pellard/exception.h"
#include "pellard/redact.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

// Accepts ASCII digits alone, which is what makes c - L'0' in the number parsers a value from 0 to
// 9.
bool IsDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

// The result is a view into the caller's text, so that text must outlive it; GetUptime and GetLoad
// keep the reply in a named local for this reason.
std::wstring_view MateInfoTrimmed(std::wstring_view s) {
  while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t')) s.remove_suffix(1);
  return s;
}

// The whole text as an unsigned decimal number that fits 63 bits; false for anything else.
bool MateInfoWholeNumber(std::wstring_view text, std::int64_t& out) {
  // Eighteen digits stay below 10^18, which fits a signed 64-bit value, so the loop needs no
  // overflow check. Leading zeros count towards the limit.
  if (text.empty() || text.size() > 18) return false;
  std::int64_t v = 0;
  for (wchar_t c : text) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - L'0');
  }
  out = v;
  return true;
}

// The leading unsigned decimal number of the text (blanks skipped); false when no digit leads.
bool MateInfoLeadingNumber(std::wstring_view text, std::int64_t& out) {
  text = MateInfoTrimmed(text);
  std::size_t n = 0;
  while (n < text.size() && n < 18 && IsDigit(text[n])) ++n;
  // With no leading digit n is 0, and the empty piece is refused by the whole-number parser. "23%"
  // gives 23.
  return MateInfoWholeNumber(text.substr(0, n), out);
}

// The numbers of the text in order, whatever stands between them.
std::vector<std::int64_t> Numbers(std::wstring_view text) {
  std::vector<std::int64_t> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    std::int64_t v = 0;
    // The -1 keeps the place of the unreadable number, so the count of fields stays right and
    // GetRtcTime can refuse the reading by its sign.
    if (!MateInfoWholeNumber(text.substr(i, end - i), v)) v = -1;  // too long for any field
    numbers.push_back(v);
    i = end;
  }
  return numbers;
}

// The end of the double-quoted text that starts at `at` (after its closing quote).
std::size_t QuotedEnd(std::wstring_view t, std::size_t at) {
  for (std::size_t i = at + 1; i < t.size(); ++i) {
    if (t[i] == L'\\') {
      // Skips the escaped character as well, so a \" inside the text does not end it.
      ++i;
    } else if (t[i] == L'"') {
      return i + 1;
    }
  }
  return t.size();
}

// The end of the value that starts at `at`: the "," or "}" that closes it at its own depth.
std::size_t ValueEnd(std::wstring_view t, std::size_t at) {
  int depth = 0;
  std::size_t i = at;
  while (i < t.size()) {
    const wchar_t c = t[i];
    if (c == L'"') {
      i = QuotedEnd(t, i);
      continue;
    }
    if (c == L'{') ++depth;
    // Tested before the depth is lowered, so a "}" at depth 0 belongs to the enclosing list and
    // ends the value. For "{x,y},z" starting at 0, the comma at 2 lies at depth 1 and the result
    // is 5.
    if ((c == L',' || c == L'}') && depth == 0) return i;
    if (c == L'}') --depth;
    ++i;
  }
  return t.size();
}

// A named print ("name=value", "{a=1,b={c=2}}") with the value of every secret name written
// "***". Quoted values may hold any of the structure's characters.
pellard::ustring MaskSecretValues(std::wstring_view t) {
  pellard::ustring out;
  out.reserve(t.size());
  std::wstring name;
  bool inName = true;
  std::size_t i = 0;
  while (i < t.size()) {
    const wchar_t c = t[i];
    // Quoted text is copied whole, so commas, braces and equals signs in it cannot start or end a
    // name.
    if (c == L'"') {
      const std::size_t end = QuotedEnd(t, i);
      out.append(t.substr(i, end - i));
      i = end;
      inName = false;
      continue;
    }
    if (c == L'{' || c == L',') {
      name.clear();
      inName = true;
    } else if (c == L'}') {
      inName = false;
    } else if (c == L'=' && inName) {
      out += c;
      ++i;
      inName = false;
      // A braced value is not masked as a whole; the scan goes into it and judges its inner names
      // one by one. If IsSecretPath accepts "k", "{k=ab,c=1}" becomes "{k=***,c=1}", and an empty
      // value is masked too.
      if ((i == t.size() || t[i] != L'{') && pellard::IsSecretPath(name)) {
        out += L"***";
        // Leaves i on the closing "," or "}", which the next round copies and uses to set the name
        // state.
        i = ValueEnd(t, i);
      }
      continue;
    } else if (inName) {
      name += c;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

std::uint32_t CZqvReceiverMate::GetUserId() {
  return static_cast<std::uint32_t>(Get<std::int64_t>(mate::P::UserId));
}

std::uint64_t CZqvReceiverMate::GetMemorySize() {
  const std::int64_t kb = Get<std::int64_t>(mate::P::MemoryKb);
  // The upper bound is the largest count of kilobytes whose product with 1024 still fits a signed
  // 64-bit value.
  if (kb < 0 || kb > (INT64_MAX >> 10)) mate::ThrowOutOfRange(mate::ReadCommand(mate::P::MemoryKb, {}));
  return static_cast<std::uint64_t>(kb) * 1024u;
}

// Reads either a bare count of seconds or an optional day count followed by hours:minutes:seconds.
// "2d 03:04:05" gives ((2*24+3)*60+4)*60+5 = 183845 seconds, passed on as 183845000 milliseconds.
pellard::CSystemTimeSpan CZqvReceiverMate::GetUptime() {
  const pellard::ustring reply = Get<pellard::ustring>(mate::P::UptimeText);
  std::wstring_view text = MateInfoTrimmed(reply);
  std::int64_t seconds = 0;
  if (MateInfoWholeNumber(text, seconds)) return pellard::CSystemTimeSpan(seconds * 1000);
  std::int64_t days = 0;
  const std::size_t d = text.find(L'd');
  bool ok = true;
  if (d != std::wstring_view::npos) {
    // The limit on days keeps the millisecond sum below about 8.64e12, far inside 64 bits.
    ok = MateInfoWholeNumber(MateInfoTrimmed(text.substr(0, d)), days) && days < 100000;
    text = MateInfoTrimmed(text.substr(d + 1));
  }
  std::int64_t part[3] = {};
  for (int k = 0; k < 3 && ok; ++k) {
    // The first two parts must end at a colon; the last takes all that remains, so trailing
    // characters make the parse fail.
    const std::size_t colon = k < 2 ? text.find(L':') : text.size();
    ok = colon != std::wstring_view::npos && MateInfoWholeNumber(text.substr(0, colon), part[k]) &&
         part[k] < (k == 0 ? 24 : 60);
    text = colon < text.size() ? text.substr(colon + 1) : std::wstring_view();
  }
  if (!ok) mate::ThrowOutOfRange(mate::ReadCommand(mate::P::UptimeText, {}));
  return pellard::CSystemTimeSpan((((days * 24 + part[0]) * 60 + part[1]) * 60 + part[2]) * 1000);
}

unsigned CZqvReceiverMate::GetLoad() {
  const pellard::ustring reply = Get<pellard::ustring>(mate::P::LoadText);
  std::wstring_view text = MateInfoTrimmed(reply);
  std::int64_t load = 0;
  bool found = false;
  if (!text.empty() && text.front() == L'{') {
    text.remove_prefix(1);
    while (!text.empty() && !found) {
      // ValueEnd finds the end of the entry, so commas inside quotes or nested braces do not split
      // it. In "{A={1,2},LOAD=17%}" the second entry gives 17.
      const std::size_t end = ValueEnd(text, 0);
      const std::wstring_view entry = text.substr(0, end);
      const std::size_t eq = entry.find(L'=');
      if (eq != std::wstring_view::npos && pellard::CompareNoCase(MateInfoTrimmed(entry.substr(0, eq)), L"LOAD") == 0)
        found = MateInfoLeadingNumber(entry.substr(eq + 1), load);
      text = end < text.size() ? text.substr(end + 1) : std::wstring_view();
    }
  } else {
    found = MateInfoLeadingNumber(text, load);
  }
  // The parser takes no sign, so load cannot be negative and the upper bound is the one range
  // check needed before the cast.
  if (!found || load > UINT32_MAX) mate::ThrowOutOfRange(mate::ReadCommand(mate::P::LoadText, {}));
  return static_cast<unsigned>(load);
}

void CZqvReceiverMate::GetRtcTime(pellard::CSystemTime& out) {
  out.Clear();
  const std::vector<std::int64_t> n = Numbers(Get<pellard::ustring>(mate::P::RtcTimeText));
  // A reply without exactly six numbers leaves the cleared time in out and raises nothing; a
  // failed read itself still throws.
  if (n.size() != 6) return;
  for (std::int64_t v : n) {
    if (v < 0 || v > 0xFFFF) return;
  }
  out.wYear = static_cast<pellard::WORD>(n[0]);
  out.wMonth = static_cast<pellard::WORD>(n[1]);
  out.wDay = static_cast<pellard::WORD>(n[2]);
  out.wHour = static_cast<pellard::WORD>(n[3]);
  out.wMinute = static_cast<pellard::WORD>(n[4]);
  out.wSecond = static_cast<pellard::WORD>(n[5]);
}

void CZqvReceiverMate::GetUtcTime(pellard::CSystemTime& out, bool clamp) {
  out.Clear();
  const pellard::ustring reply = Get<pellard::ustring>(mate::P::UtcTimeText);
  unsigned f[7] = {};
  const int got = std::swscanf(reply.c_str(), L"%u-%u-%u,%u:%u:%u.%u", &f[0], &f[1], &f[2], &f[3], &f[4],
                               &f[5], &f[6]);
  // swscanf returns the number of fields converted: six without a fraction, seven with one. Fewer
  // leaves out cleared.
  if (got < 6) return;
  for (unsigned v : f) {
    if (v > 0xFFFF) return;
  }
  // UTC can show second 60 during a leap second; clamp turns it into 59 for callers that need an
  // ordinary clock time.
  if (clamp && f[5] > 59) f[5] = 59;
  out = pellard::CSystemTime(static_cast<pellard::WORD>(f[0]), static_cast<pellard::WORD>(f[1]),
                             static_cast<pellard::WORD>(f[2]), static_cast<pellard::WORD>(f[3]),
                             static_cast<pellard::WORD>(f[4]), static_cast<pellard::WORD>(f[5]),
                             static_cast<pellard::WORD>(got == 7 ? f[6] : 0));
}

pellard::ustring CZqvReceiverMate::GetBootDataHash(unsigned core) {
  const mate::ParamArg arg = mate::ParamArg::Number(static_cast<int>(core));
  try {
    return Get<pellard::ustring>(mate::P::BootDataShaValue, arg);
  } catch (const pellard::CCommException&) {
    // Reached when the first row is refused with a CCommException; a failure of this second read
    // goes to the caller.
    return Get<pellard::ustring>(mate::P::BootDataHash, arg);
  }
}

// The order here is the order of the sections in DumpDiagnostics.
std::vector<pellard::ustring> CZqvReceiverMate::DiagnosticsQueries() {
  std::vector<pellard::ustring> queries{L"print,/par:on"};
  for (int core = 0; core < 4; ++core)
    queries.push_back(pellard::ustring::format(L"print,/par/rcv/ver/bootdata/cpu/%d:on", core));
  for (const wchar_t* q : {L"print,/par/pos/hd:on", L"print,/dev/blk/a&blocks:on", L"print,/dev/blk/a&block_size:on",
                           L"print,/app:on", L"print,/ext:on", L"print,STACK:on", L"print,load:on"})
    queries.emplace_back(q);
  return queries;
}

pellard::ustring CZqvReceiverMate::DumpDiagnostics() {
  pellard::ustring out;
  for (const pellard::ustring& query : DiagnosticsQueries()) {
    pellard::ustring reply;
    try {
      reply = Execute(query, ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
    } catch (const pellard::CCommException&) {
      // Skips the heading as well, so the report holds just the queries that were answered.
      continue;
    }
    out += query;
    out += L"\r\n";
    out += MaskSecretValues(reply);
    out += L"\r\n\r\n";
  }
  return out;
}

std::set<int> CZqvReceiverMate::GetPowerSwitches() {
  pellard::ustring reply = Execute(L"print,pwr/switch:on", ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
  std::set<int> switches;
  std::vector<pellard::ustring> items;
  zqv::StripBraces(reply);
  zqv::SplitList(reply, items, L',');
  for (const pellard::ustring& item : items) {
    // "1=y": the switch's number before its state.
    wchar_t* end = nullptr;
    const long number = std::wcstol(item.c_str(), &end, 10);
    // wcstol leaves end at the start when it finds no number, and such items are dropped. The
    // state is not looked at: "{1=y,2=n}" gives both 1 and 2.
    if (end != item.c_str()) switches.insert(static_cast<int>(number));
  }
  return switches;
}

}  // namespace corvel
