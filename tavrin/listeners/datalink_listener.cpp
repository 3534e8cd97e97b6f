/*
 * Collects an epoch's link entries from DL texts and Bs bodies in two pending lists, then joins
 * and queues them when a marker id arrives. OnMessage both fills and closes the lists,
 * GetNextDataLink pulls finished tables from the queue, and Reset empties all three under the same
 * lock. Link data that arrives after a marker belongs to the next table.
 */
#include "tavrin/listeners/datalink_listener.h"

#include <iterator>
#include <string_view>

#include "tavrin/listeners/periodic_requests.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel {

namespace {

constexpr const wchar_t* kDatalinkListenerRequests[] = {L"wyn/RT", L"wyn/DL", L"wyn/Bs", L"wyn/ET"};
constexpr std::uint16_t kDL = bodies::Id('D', 'L');
constexpr std::uint16_t kBs = bodies::Id('B', 's');

}  // namespace

std::shared_ptr<IDataLinkListener> IDataLinkListener::CreateInstance(unsigned capacity, double period) {
  return std::make_shared<CDataLinkListener>(capacity, period);
}

CDataLinkListener::CDataLinkListener(unsigned capacity, double period)
    : CBaseListener(capacity), m_period(period) {
  Reset();
}

void CDataLinkListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_queue.clear();
  m_links.clear();
  m_bluetooth.clear();
}

unsigned CDataLinkListener::GetMessageCount() const {
  return static_cast<unsigned>(std::size(kDatalinkListenerRequests));
}

bool CDataLinkListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  return PeriodicRequest(kDatalinkListenerRequests, m_period, index, out);
}

int CDataLinkListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  if (id == bodies::kRT || id == bodies::kET || id == bodies::kEE) {
    // Bs records wait for the marker because merging appends an entry when its letter is missing;
    // done earlier, a DL text that came later would add the same link a second time.
    bodies::MergeBs(m_bluetooth, m_links);
    if (!m_links.empty()) QueueRecord(m_queue, m_links);
    m_links.clear();
    m_bluetooth.clear();
  } else if (id == kDL) {
    auto entries = bodies::ParseDL(
        pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(body), length)));
    m_links.insert(m_links.end(), std::make_move_iterator(entries.begin()),
                   std::make_move_iterator(entries.end()));
  } else if (id == kBs) {
    bodies::AppendBs(body, length, m_bluetooth);
  }
  // An id not handled here still reports its full length; -1 is kept for a null body.
  return static_cast<int>(length);
}

bool CDataLinkListener::GetNextDataLink(std::vector<DATA_LINK>& out) {
  return PullRecord(m_queue, out);
}

}  // namespace corvel
