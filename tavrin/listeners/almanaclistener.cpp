/*
 * Turns message bodies into almanac records, queues them under the listener's lock and hands them
 * out one per call. The message list comes from the shared almanac schedule, so the count and the
 * index check agree.
 */
#include "tavrin/listeners/almanaclistener.h"

#include "rcvlib/zqv/schedule.h"

namespace corvel {

std::shared_ptr<IAlmanacListener> IAlmanacListener::CreateInstance(unsigned capacity) {
  return std::make_shared<CAlmanacListener>(capacity);
}

void CAlmanacListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_queue.clear();
}

unsigned CAlmanacListener::GetMessageCount() const {
  return static_cast<unsigned>(zqv::AlmanacMessages().size());
}

bool CAlmanacListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  const auto messages = zqv::AlmanacMessages();
  if (index >= messages.size()) return false;
  out = zqv::MSG_REQUEST(pellard::ustring(messages[index].name));
  return true;
}

int CAlmanacListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  // A body that yields no record leaves the queue alone yet still returns its length.
  if (auto almanac = zqv::MakeAlmanac(id, body, length)) QueueRecord(m_queue, std::move(almanac));
  return static_cast<int>(length);
}

bool CAlmanacListener::GetNextAlmanac(std::shared_ptr<zqv::Almanac>& out) {
  return PullRecord(m_queue, out);
}

}  // namespace corvel
