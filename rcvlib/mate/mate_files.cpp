// The mate's commands on receiver files and drives: information, removal, transfers, firmware
// loads, the drive letters and their mount states.
// Every file name stands in double quotes with its backslashes and quotes escaped.
#include <cwchar>
#include <set>
#include <vector>

#include "corvel/IFirmwareCache.h"
#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/errorreply.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateFilesCategory = L"ZqvReceiverMate";
constexpr const wchar_t* kLogRoot = L"/log/";

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A file name as it stands between the double quotes of a command.
pellard::ustring QuotedName(std::wstring_view file) {
  return zqv::EscapeValue(zqv::MakeAbsolutePath(file, kLogRoot));
}

}  // namespace

std::int64_t CZqvReceiverMate::GetFileInfo(std::wstring_view name, pellard::SYSTEMTIME& time,
                                           bool missingAsMinusOne, bool qualified) {
  time = pellard::SYSTEMTIME{};
  const pellard::ustring path = zqv::MakeAbsolutePath(name, kLogRoot);
  const bool logOrBlock = StartsWith(path, L"/log/") || StartsWith(path, L"/blk/");
  const pellard::ustring command =
      logOrBlock
          ? pellard::ustring::format(L"print,\"%ls\"%ls", zqv::EscapeValue(path), qualified ? L":{qu}" : L"")
          : pellard::ustring::format(L"print,\"%ls&size\"", zqv::EscapeValue(path));
  pellard::ustring reply;
  try {
    reply = Execute(command, ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  } catch (const pellard::CCommException& e) {
    if (missingAsMinusOne && zqv::ErrorTextContains(e.GetReply(), L"wrong 1st parameter")) return -1;
    throw;
  }
  mate::PARAM size;
  size.kind = mate::ValueKind::Integer;
  if (!logOrBlock) return mate::FromParamValue<std::int64_t>(mate::DecodeValue(size, reply, command));
  zqv::StripBraces(reply);
  std::vector<pellard::ustring> items;
  zqv::SplitList(reply, items, L',');
  if (items.size() < 2) return 0;
  const std::int64_t bytes = mate::FromParamValue<std::int64_t>(mate::DecodeValue(size, items[0], command));
  zqv::ParseDuration(items[1], time);
  return bytes;
}

void CZqvReceiverMate::RemoveFile(std::wstring_view name, std::uint32_t timeout) {
  Execute(pellard::ustring::format(L"remove,\"%ls\"", zqv::EscapeValue(name)), ISession::CACHE_NEVER, timeout,
          ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::RemoveLogFile(std::wstring_view name) {
  RemoveFile(zqv::MakeAbsolutePath(name, kLogRoot));
}

void CZqvReceiverMate::LoadFirmwareFile(std::wstring_view file) {
  Execute(pellard::ustring::format(L"fldi,\"%ls\"", QuotedName(file)), ISession::CACHE_NEVER,
          kLoadFirmwareTimeoutMs, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::LoadFirmwareFileAs(std::wstring_view selector, std::wstring_view file) {
  if (zqv::BreaksCommand(selector)) {
    throw pellard::CWinException(PELLARD_HERE, kMateFilesCategory, 87,
                                 L"the firmware selector would change the command");
  }
  Execute(pellard::ustring::format(L"fld,%ls,\"%ls\"", selector, QuotedName(file)), ISession::CACHE_NEVER,
          kLoadFirmwareAsTimeoutMs, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::PutFile(std::wstring_view file, unsigned a, unsigned b, std::uint64_t offset) {
  Execute(pellard::ustring::format(L"put,\"%ls\":{%u,%u},%I64u", QuotedName(file), a, b, offset),
          ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::GetFile(std::wstring_view file, unsigned a, unsigned b, std::uint64_t offset) {
  Execute(pellard::ustring::format(L"get,\"%ls\":{%u,%u},%I64u", QuotedName(file), a, b, offset),
          ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SetDriveMount(wchar_t letter, int state) {
  const zqv::VALUE_ENTRY* row = zqv::OffOnExportTable.FindByValue(state);
  if (!row) row = zqv::OffOnExportTable.FindByValue(0);
  Execute(pellard::ustring::format(L"set,dev/blk/%lc/mount,%ls", letter, pellard::ustring(row->path)),
          mate::P::DriveMount.cacheMode, 0, mate::P::DriveMount.flags);
}

std::set<wchar_t> CZqvReceiverMate::GetDriveLetters() {
  if (HasExtBoard()) return {L'a'};
  Execute(L"list,/par/dev/blk", ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
  std::set<wchar_t> letters;
  IReceiver* receiver = GetReceiver();
  IFirmwareCache* cache = receiver ? receiver->GetFirmwareCache() : nullptr;
  std::vector<pellard::ustring> names;
  if (!cache || !cache->GetDirectChildrenNames(L"/par/dev/blk", names)) return letters;
  for (const pellard::ustring& name : names) {
    if (name.size() == 1) letters.insert(name[0]);
  }
  return letters;
}

}  // namespace corvel

namespace corvel {

namespace {

// A whole decimal count (a sign allowed when negative is), or nothing.
bool ParseCount(std::wstring_view text, bool negative, std::int64_t& value) {
  std::size_t i = 0;
  const bool minus = negative && !text.empty() && text[0] == L'-';
  if (minus) ++i;
  if (i >= text.size() || text.size() - i > 18) return false;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    v = v * 10 + (text[i] - L'0');
  }
  value = minus ? -v : v;
  return true;
}

}  // namespace

void CZqvReceiverMate::GetFiles(std::vector<RECEIVER_FILE>& files, std::wstring_view directory, bool quoted) {
  files.clear();
  if (zqv::BreaksCommand(directory)) {
    throw pellard::CWinException(PELLARD_HERE, kMateFilesCategory, 87, L"the directory would change the command");
  }
  pellard::ustring reply = Execute(
      pellard::ustring::format(L"print,%ls&[name,size,time]%ls", pellard::ustring(directory), quoted ? L":{qu}" : L""),
      ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  if (!zqv::StripBraces(reply).first) return;
  std::vector<pellard::ustring> items;
  if (!zqv::SplitList(reply, items, L',')) return;
  for (pellard::ustring& item : items) {
    if (!zqv::StripBraces(item).second) continue;
    std::vector<pellard::ustring> fields;
    if (!zqv::SplitList(item, fields, L',', true) || fields.size() != 3) continue;
    RECEIVER_FILE file;
    std::int64_t seconds = 0;
    if (!ParseCount(fields[1], true, file.size) || !ParseCount(fields[2], false, seconds)) continue;
    file.name = zqv::UnquoteValue(fields[0]);
    if (file.name.empty()) continue;
    file.time = zqv::ReceiverSecondsToTime(fields[2]);
    files.push_back(std::move(file));
  }
}

bool CZqvReceiverMate::IsDriveRemoved() {
  if (!IsParameterPresent(mate::P::DriveRemoved.path)) return false;
  return Get<bool>(mate::P::DriveRemoved);
}

void CZqvReceiverMate::CopyFile(std::wstring_view source, std::optional<std::wstring_view> target) {
  const pellard::ustring command =
      target ? pellard::ustring::format(L"copy,\"%ls\",\"%ls\"", zqv::EscapeValue(source), zqv::EscapeValue(*target))
             : pellard::ustring::format(L"copy,\"%ls\"", zqv::EscapeValue(source));
  Execute(command, ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::CancelCopy() {
  Execute(L"copy,cancel,on", ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

CZqvReceiverMate::COPY_STATUS CZqvReceiverMate::GetCopyStatus() {
  COPY_STATUS status;
  pellard::ustring reply = Execute(L"print,stat/ms/copy:on", ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  zqv::StripBraces(reply);
  std::vector<pellard::ustring> fields;
  zqv::SplitList(reply, fields, L',');
  const struct {
    std::wstring_view name;
    std::uint32_t* value;
  } known[] = {{L"insize=", &status.insize}, {L"outsize=", &status.outsize}, {L"status=", &status.status}};
  for (pellard::ustring& field : fields) {
    field.trim();
    for (const auto& k : known) {
      std::int64_t v = 0;
      if (StartsWith(field, k.name) && ParseCount(std::wstring_view(field).substr(k.name.size()), false, v) &&
          v <= std::int64_t(UINT32_MAX)) {
        *k.value = std::uint32_t(v);
      }
    }
  }
  return status;
}

std::pair<std::uint64_t, std::uint64_t> CZqvReceiverMate::GetFileSystemInit() {
  pellard::ustring reply = Execute(L"print,stat/fsinit", ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  std::vector<pellard::ustring> fields;
  std::int64_t total = 0, done = 0;
  if (!zqv::StripBraces(reply).second || !zqv::SplitList(reply, fields, L',') || fields.size() != 2 ||
      !ParseCount(fields[0], false, total) || !ParseCount(fields[1], false, done)) {
    return {0, 0};
  }
  return {std::uint64_t(total), std::uint64_t(done)};
}

}  // namespace corvel

namespace corvel {

void CZqvReceiverMate::GetFilePorts(std::set<zqv::EDev>& out) {
  out.clear();
  std::set<zqv::EDev> listed;
  GetPorts(L"cur/file", listed, true, false, false);
  for (zqv::EDev port : listed) {
    if (port >= zqv::EDev(1200) && port <= zqv::EDev(1225)) out.insert(port);
  }
  if (out.empty() && HasExtBoard()) out.insert(zqv::EDev(1200));
}

pellard::ustring CZqvReceiverMate::GetFilePortFileName(zqv::EDev port, bool full, bool quoted) {
  const zqv::VALUE_ENTRY* row = zqv::PortTable.FindByValue(int(port));
  if (!row) throw pellard::CWinException(PELLARD_HERE, kMateFilesCategory, 87, L"no such port");
  const pellard::ustring reply =
      Execute(pellard::ustring::format(L"print,/%ls%ls%ls", row->path, full ? L"&full" : L"", quoted ? L":{qu}" : L""),
              ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
  // Execute has taken the quotes of a quoted name off; its escapes are still in.
  pellard::ustring name = quoted ? zqv::UnquoteValue(L"\"" + reply + L"\"") : zqv::UnquoteValue(reply);
  if (StartsWith(name, kLogRoot)) name.erase(0, std::wcslen(kLogRoot));
  return name;
}

std::int64_t CZqvReceiverMate::GetFilePortFileSize(zqv::EDev port) {
  const zqv::VALUE_ENTRY* row = zqv::PortTable.FindByValue(int(port));
  if (!row) throw pellard::CWinException(PELLARD_HERE, kMateFilesCategory, 87, L"no such port");
  const pellard::ustring command = pellard::ustring::format(L"print,/%ls&size", row->path);
  mate::PARAM size;
  size.kind = mate::ValueKind::Integer;
  return mate::FromParamValue<std::int64_t>(
      mate::DecodeValue(size, Execute(command, ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM), command));
}

}  // namespace corvel
