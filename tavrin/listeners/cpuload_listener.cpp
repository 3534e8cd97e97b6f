#include "tavrin/listeners/cpuload_listener.h"

#include <string_view>

#include "tavrin/listeners/cpuload_bodies.h"
#include "tavrin/listeners/periodic_requests.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel {

namespace {

constexpr const wchar_t* kCpuloadListenerRequests[] = {L"wyn/CL"};
constexpr std::uint16_t kCL = bodies::Id('C', 'L');

}  // namespace

std::shared_ptr<ICPULoadListener> ICPULoadListener::CreateInstance(unsigned capacity, double period) {
  return std::make_shared<CCPULoadListener>(capacity, period);
}

CCPULoadListener::CCPULoadListener(unsigned capacity, double period)
    : CBaseListener(capacity), m_period(period) {
  Reset();
}

void CCPULoadListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_queue.clear();
}

bool CCPULoadListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  return PeriodicRequest(kCpuloadListenerRequests, m_period, index, out);
}

int CCPULoadListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  if (id == kCL) {
    QueueRecord(m_queue, bodies::ParseCL(pellard::ustring::fromUtf8(
                             std::string_view(reinterpret_cast<const char*>(body), length))));
  }
  return static_cast<int>(length);
}

bool CCPULoadListener::GetNextCPULoad(CPU_LOAD& out) {
  return PullRecord(m_queue, out);
}

}  // namespace corvel
