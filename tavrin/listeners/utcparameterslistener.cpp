#include "tavrin/listeners/utcparameterslistener.h"

#include <algorithm>

#include "rcvlib/zqv/schedule.h"

namespace corvel {

std::shared_ptr<IUTCParametersListener> IUTCParametersListener::CreateInstance(unsigned capacity) {
  return std::make_shared<CUTCParametersListener>(capacity);
}

void CUTCParametersListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_queue.clear();
}

bool CUTCParametersListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  if (index != 0) return false;
  out = zqv::MSG_REQUEST(L"wyn/UO");
  return true;
}

int CUTCParametersListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  if (id == kMessageId && length == UTC_PARAMETERS::kLength) {
    UTC_PARAMETERS record;
    std::copy(body, body + length, record.bytes.begin());
    QueueRecord(m_queue, record);
  }
  return static_cast<int>(length);
}

bool CUTCParametersListener::GetNextUTCParameters(UTC_PARAMETERS& out) {
  return PullRecord(m_queue, out);
}

}  // namespace corvel
