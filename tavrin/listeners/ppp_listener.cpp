/*
 * Builds one pending status from LB, S1 and S2 bodies and hands it to a queue when a marker id
 * arrives. OnMessage does both under the base's lock, GetNextStatus pulls finished records, and
 * Reset drops the pending one together with the queue.
 */
#include "tavrin/listeners/ppp_listener.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "tavrin/listeners/periodic_requests.h"
#include "tavrin/listeners/ppp_bodies.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel {

namespace {

constexpr const wchar_t* kPppListenerRequests[] = {L"wyn/RT", L"wyn/LB", L"wyn/S1", L"wyn/S2", L"wyn/ET"};
constexpr std::uint16_t kLB = bodies::Id('L', 'B');
constexpr std::uint16_t kS1 = bodies::Id('S', '1');
constexpr std::uint16_t kS2 = bodies::Id('S', '2');

}  // namespace

std::shared_ptr<IPPPAndLBandListener> IPPPAndLBandListener::CreateInstance(unsigned capacity, double period) {
  return std::make_shared<CPPPAndLBandListener>(capacity, period);
}

CPPPAndLBandListener::CPPPAndLBandListener(unsigned capacity, double period)
    : CBaseListener(capacity), m_period(period) {
  Reset();
}

void CPPPAndLBandListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_pending = STATUS{};
  m_queue.clear();
}

unsigned CPPPAndLBandListener::GetMessageCount() const {
  return static_cast<unsigned>(std::size(kPppListenerRequests));
}

bool CPPPAndLBandListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  return PeriodicRequest(kPppListenerRequests, m_period, index, out);
}

int CPPPAndLBandListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  if (id == bodies::kRT || id == bodies::kET || id == bodies::kEE) {
    // The exchange leaves a fresh pending record behind, so an ET followed at once by the epoch
    // end queues nothing the second time.
    if (!m_pending.IsEmpty()) QueueRecord(m_queue, std::exchange(m_pending, STATUS{}));
  } else if (id == kLB) {
    // A block of another length is ignored and an earlier one from the same epoch stays; a later
    // one of the right length replaces it.
    if (length == kLBandLength) {
      std::copy_n(body, kLBandLength, m_pending.lband.begin());
      m_pending.lbandValid = true;
    }
  } else if (id == kS1) {
    // Entries add up when an epoch brings more than one S1 or S2 body.
    bodies::AppendS1(body, length, m_pending.services);
  } else if (id == kS2) {
    bodies::AppendS2(body, length, m_pending.subscriptions);
  }
  return static_cast<int>(length);
}

bool CPPPAndLBandListener::GetNextStatus(STATUS& out) {
  return PullRecord(m_queue, out);
}

}  // namespace corvel
