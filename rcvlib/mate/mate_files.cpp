// The mate's commands on receiver files and drives: information, removal, transfers, firmware
// loads, the drive letters and their mount states.
// Every file name stands in double quotes with its backslashes and quotes escaped.
#include <vector>

#include "corvel/IFirmwareCache.h"
#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/errorreply.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kCategory = L"ZqvReceiverMate";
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
    throw pellard::CWinException(PELLARD_HERE, kCategory, 87,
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
