#include "tavrin/listeners/basedistance_listener.h"

#include "rcvlib/zqv/schedule.h"
#include "tavrin/listeners/basedistance_bodies.h"

namespace corvel {

std::shared_ptr<IBaseDistanceListener> IBaseDistanceListener::CreateInstance(unsigned capacity,
                                                                             double period) {
  return std::make_shared<CBaseDistanceListener>(capacity, period);
}

void CBaseDistanceListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_queue.clear();
}

bool CBaseDistanceListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  if (index != 0) return false;
  zqv::MSG_SCHEDULE_OPT schedule;
  // Only 0 leaves the rate to the receiver; any other value, a negative one too, is sent as is.
  if (m_period != 0.0) {
    schedule.period = static_cast<float>(m_period);
    schedule.flags = zqv::MsgFlag::Change;
  }
  out = zqv::MSG_REQUEST(L"wyn/BL", schedule);
  return true;
}

int CBaseDistanceListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  if (auto distance = bodies::BaselineLength(id, body, length)) QueueRecord(m_queue, *distance);
  return static_cast<int>(length);
}

bool CBaseDistanceListener::GetNextBaseDistance(double& out) {
  return PullRecord(m_queue, out);
}

}  // namespace corvel
