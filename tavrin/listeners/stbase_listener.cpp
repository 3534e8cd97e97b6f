#include "tavrin/listeners/stbase_listener.h"

#include "rcvlib/zqv/schedule.h"

namespace corvel {

namespace {
constexpr std::uint16_t kAV = 'A' | ('V' << 8);
}  // namespace

std::shared_ptr<IShortTermBaseListener> IShortTermBaseListener::CreateInstance(unsigned capacity) {
  return std::make_shared<CShortTermBaseListener>(capacity);
}

void CShortTermBaseListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_queue.clear();
}

bool CShortTermBaseListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  if (index != 0) return false;
  out = zqv::MSG_REQUEST(L"wyn/AV");
  return true;
}

int CShortTermBaseListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  if (id == kAV && length >= 1 && body[0] != 255) QueueRecord(m_queue, static_cast<unsigned char>(body[0]));
  return static_cast<int>(length);
}

bool CShortTermBaseListener::GetNextShortTermBase(unsigned char& out) {
  return PullRecord(m_queue, out);
}

}  // namespace corvel
