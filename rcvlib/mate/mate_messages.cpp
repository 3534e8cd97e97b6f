// The mate's operations on the receiver's message tree "/msg": the messages of a family, the contents
// of a message set, and a message's schedule read, written, created and reset.
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateMessagesCategory = L"ZqvReceiverMate";

// A path taken from elsewhere must not add a command of its own.
void CheckPath(std::wstring_view path) { mate::CheckedPath(path); }

}  // namespace

// Takes the list by value because trimming and brace stripping change it. Names are appended to
// out, so GetMessageNames and ListChildren clear it first; a listing that does not parse throws
// before anything is added.
void CZqvReceiverMate::ParseListing(pellard::ustring list, std::vector<pellard::ustring>& out) {
  list.trim();
  std::vector<pellard::ustring> items;
  if (!zqv::StripBraces(list).first || !zqv::SplitList(list, items, L',')) {
    throw pellard::CWinException(PELLARD_HERE, kMateMessagesCategory, 87, L"the listing does not parse");
  }
  for (pellard::ustring& item : items) {
    // A child folder lists as "name={...}".
    const std::size_t equals = item.find(L'=');
    if (equals != pellard::ustring::npos) item.erase(equals);
    item.trim();
    if (!item.empty()) out.push_back(std::move(item));
  }
}

// Clearing out before the path check means a refused path or a failed command leaves it empty, not
// with old names. The listing may come from the cache, unlike ListChildren, which asks the
// receiver afresh.
void CZqvReceiverMate::GetMessageNames(std::wstring_view family, std::vector<pellard::ustring>& out) {
  out.clear();
  CheckPath(family);
  ParseListing(Execute(pellard::ustring::format(L"list,/msg/%ls", pellard::ustring(family).c_str()),
                      ISession::CACHE_ALWAYS, 0, ISession::FLAG_CHECKSUM),
              out);
}

void CZqvReceiverMate::ListChildren(std::wstring_view path, std::vector<pellard::ustring>& out) {
  out.clear();
  CheckPath(path);
  ParseListing(Execute(pellard::ustring::format(L"list,%ls", pellard::ustring(path).c_str()), ISession::CACHE_NEVER, 0,
                      ISession::FLAG_CHECKSUM),
              out);
}

// Takes the full path as given, whereas GetMessageSchedule puts "/msg/" in front of its argument.
// Both bypass the cache, so they show the schedule as the receiver holds it now.
zqv::MSG_SCHEDULE CZqvReceiverMate::GetMessageScheduleAt(std::wstring_view path) {
  CheckPath(path);
  return zqv::MSG_SCHEDULE(Execute(pellard::ustring::format(L"print,%ls", pellard::ustring(path).c_str()),
                                   ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM));
}

void CZqvReceiverMate::CreateObject(std::wstring_view path) {
  CheckPath(path);
  Execute(pellard::ustring::format(L"create,%ls", pellard::ustring(path).c_str()), ISession::CACHE_NEVER, 0,
          ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::SetMessageSchedule(std::wstring_view path, const zqv::MSG_SCHEDULE& schedule) {
  CheckPath(path);
  // Period and phase go out with two decimals and the flags in hexadecimal: period 1, phase 0,
  // count 0 and flags 16 are sent as {1.00,0.00,0,0x10}. A finer period is rounded to hundredths.
  Execute(pellard::ustring::format(L"set,%ls,{%.2f,%.2f,%d,0x%X}", pellard::ustring(path).c_str(),
                                   double(schedule.period), double(schedule.phase), schedule.count,
                                   unsigned(schedule.flags)),
          ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

void CZqvReceiverMate::InitParameter(std::wstring_view path) {
  CheckPath(path);
  Execute(pellard::ustring::format(L"init,%ls", pellard::ustring(path).c_str()), ISession::CACHE_NEVER, 0,
          ISession::FLAG_CHECKSUM);
  // The init command changes the value on the receiver, so a cached copy would be stale. This runs
  // after the command has succeeded; when Execute throws, the cache is left as it was.
  if (m_receiver) m_receiver->InvalidateCache(pellard::ustring(path));
}

zqv::MSG_SCHEDULE CZqvReceiverMate::GetMessageSchedule(std::wstring_view path) {
  CheckPath(path);
  return zqv::MSG_SCHEDULE(Execute(pellard::ustring::format(L"print,/msg/%ls", pellard::ustring(path).c_str()),
                                   ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM));
}

}  // namespace corvel
