// The mate's operations on the receiver's message tree "/msg": the names of a family's messages
// and a message's schedule.
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kCategory = L"ZqvReceiverMate";

// A path taken from elsewhere must not add a command of its own.
void CheckPath(std::wstring_view path) {
  if (zqv::BreaksCommand(path)) {
    throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"the message path would change the command");
  }
}

}  // namespace

void CZqvReceiverMate::GetMessageNames(std::wstring_view family, std::vector<pellard::ustring>& out) {
  out.clear();
  CheckPath(family);
  pellard::ustring list = Execute(pellard::ustring::format(L"list,/msg/%ls", pellard::ustring(family).c_str()),
                                  ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM);
  list.trim();
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(list).first || !zqv::SplitList(list, items, L',')) {
    throw pellard::CWinException(PELLARD_HERE, kCategory, 87, L"the message listing does not parse");
  }
  for (pellard::ustring& item : items) {
    // A child folder lists as "name={...}".
    const std::size_t equals = item.find(L'=');
    if (equals != pellard::ustring::npos) item.erase(equals);
    item.trim();
    if (!item.empty()) out.push_back(std::move(item));
  }
}

zqv::MSG_SCHEDULE CZqvReceiverMate::GetMessageSchedule(std::wstring_view path) {
  CheckPath(path);
  return zqv::MSG_SCHEDULE(Execute(pellard::ustring::format(L"print,/msg/%ls", pellard::ustring(path).c_str()),
                                   ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM));
}

}  // namespace corvel
