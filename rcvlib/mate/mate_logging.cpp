// The mate's commands on the receiver's logs that are no single parameter row: whether a file
// exists, one log's element of the front-panel logging list, and an event written into the logs.
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr int kFirstFilePort = 1200;
constexpr int kLastFilePort = 1225;
constexpr const wchar_t* kMateLoggingCategory = L"ZqvReceiverMate";

// The log's place in "log/imp"; a port that is no file port is refused.
std::size_t ImportIndex(zqv::EDev port) {
  const int value = static_cast<int>(port);
  if (value < kFirstFilePort || value > kLastFilePort) {
    throw pellard::CWinException(PELLARD_HERE, kMateLoggingCategory, 87, L"not a file port");
  }
  return static_cast<std::size_t>(value - kFirstFilePort);
}

}  // namespace

bool CZqvReceiverMate::FileExists(std::wstring_view name) {
  const pellard::ustring path = zqv::EscapeValue(zqv::MakeAbsolutePath(name, L"/log/"));
  try {
    Execute(pellard::ustring::format(L"list,\"%ls\"", path.c_str()), ISession::CACHE_NEVER, 0,
            ISession::FLAG_CHECKSUM);
    return true;
  } catch (const pellard::CCommException&) {
    return false;
  }
}

bool CZqvReceiverMate::GetLogImport(zqv::EDev port) {
  const std::size_t index = ImportIndex(port);
  pellard::ustring text = Get<pellard::ustring>(mate::P::LogImport);
  text.trim();
  text.unwrap(L'{', L'}');
  std::vector<pellard::ustring> items;
  if (!zqv::SplitList(text, items, L',', true) || index >= items.size()) return false;
  pellard::ustring item = items[index];
  item.trim();
  item.strlwr();
  return item == L"on" || item == L"y" || item == L"yes" || item == L"true";
}

void CZqvReceiverMate::SetLogImport(zqv::EDev port, bool use) {
  const std::size_t index = ImportIndex(port);
  Execute(pellard::ustring::format(L"set,log/imp,{%ls%ls}", std::wstring(index, L',').c_str(), use ? L"y" : L"n"),
          mate::P::LogImport.cacheMode, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SendEvent(std::wstring_view name, std::wstring_view value) {
  // Quotes are escaped; a line end would still end the command.
  for (const std::wstring_view text : {name, value}) {
    if (text.find_first_of(L"\r\n") != std::wstring_view::npos) {
      throw pellard::CWinException(PELLARD_HERE, kMateLoggingCategory, 87, L"a line end in an event");
    }
  }
  Execute(pellard::ustring::format(L"event,\"%ls=%ls\"", zqv::EscapeValue(name).c_str(), zqv::EscapeValue(value).c_str()),
          ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

}  // namespace corvel
