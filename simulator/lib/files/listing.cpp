// print,<folder>&[name,size,time][:{qu}]: the files the memory holds directly in the folder, as
// {{"name",size,seconds},...}; with ":{qu}" the names stand in double quotes, escaped, else bare.
// Seconds count from the receiver's epoch, 1988-01-01 00:00:00 UTC. The USB stick's "/ms/" is
// listed only while the stick is mounted ("file system not mounted" else), its files with the sizes
// they stand for (stick.h).
#include <algorithm>
#include <ctime>
#include <cwchar>
#include <string>

#include "rcvlib/zqv/text.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/files/stick.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kListingFields = L"&[name,size,time]";
constexpr std::int64_t kEpochSeconds = 567993600;  // 1988-01-01 00:00:00 after 1970-01-01

// The store's "2024Y05M17D10h20m30s" as seconds since the receiver's epoch; 0 when unreadable or
// earlier.
std::int64_t ReceiverSeconds(const std::wstring& text) {
  unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::swscanf(text.c_str(), L"%uY%uM%uD%uh%um%us", &y, &mo, &d, &h, &mi, &s) != 6) return 0;
  std::tm parts{};
  parts.tm_year = int(y) - 1900;
  parts.tm_mon = int(mo) - 1;
  parts.tm_mday = int(d);
  parts.tm_hour = int(h);
  parts.tm_min = int(mi);
  parts.tm_sec = int(s);
  return std::max<std::int64_t>(0, std::int64_t(::timegm(&parts)) - kEpochSeconds);
}

}  // namespace

bool IsListing(std::wstring_view args) {
  return args.find(kListingFields) != std::wstring_view::npos;
}

CommandReply HandleListing(CommandContext& context) {
  const std::wstring_view args = context.args;
  const std::size_t at = args.find(kListingFields);
  const std::wstring_view option = args.substr(at + kListingFields.size());
  if (!context.files || (!option.empty() && option != L":{qu}")) return {false, errors::kWrongFirstParameter};
  std::wstring folder(args.substr(0, at));
  if (folder.empty() || folder.front() != L'/') return {false, errors::kWrongFirstParameter};
  if (folder.back() != L'/') folder += L'/';
  // The USB stick's folder only while a stick is mounted.
  const bool stick = folder.starts_with(kStickFolder);
  if (stick && !IsStickMounted(context.tree)) return {false, kStickNotMounted};
  const bool quoted = !option.empty();
  std::wstring text = L"{";
  for (const std::wstring& path : context.files->Names()) {
    if (!path.starts_with(folder)) continue;
    const std::wstring name = path.substr(folder.size());
    if (name.empty() || name.find(L'/') != std::wstring::npos) continue;
    std::uint64_t size = context.files->Size(path).value_or(0);
    if (stick) size = StickFileSize(context.tree, path, size);
    if (text.size() > 1) text += L',';
    text += L"{" + (quoted ? L"\"" + std::wstring(corvel::zqv::EscapeValue(name)) + L"\"" : name) + L"," +
            std::to_wstring(size) + L"," +
            std::to_wstring(ReceiverSeconds(context.files->TimeText(path))) + L"}";
  }
  return {true, text + L"}"};
}

}  // namespace ferrox::sim
