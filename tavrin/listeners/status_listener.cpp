#include "tavrin/listeners/status_listener.h"

#include "rcvlib/zqv/schedule.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel {

namespace {

struct Request {
  const wchar_t* name;
  unsigned groups;
};

constexpr unsigned S = CStatusListener::GROUP_SATELLITES;
constexpr unsigned P = CStatusListener::GROUP_POSITION;
constexpr unsigned H = CStatusListener::GROUP_HEADING;

// The messages asked for, in request order, with the groups each belongs to. PV, E3, rD and XS
// are not asked for but are taken when another client has them sent.
constexpr Request kStatusListenerRequests[] = {
    {L"wyn/RD", S | P}, {L"wyn/RT", S | P | H}, {L"wyn/SI", S}, {L"wyn/NN", S},         {L"wyn/SS", S},
    {L"wyn/EC", S},     {L"wyn/E1", S},         {L"wyn/E2", S}, {L"wyn/EL", S},         {L"wyn/AZ", S},
    {L"wyn/TC", S},     {L"wyn/rS", S},         {L"wyn/rd", S}, {L"wyn/rL", S},         {L"wyn/V3", S | P},
    {L"wyn/V5", S | P}, {L"wyn/PI", P},         {L"wyn/PO", P}, {L"wyn/PG", P},         {L"wyn/DP", P},
    {L"wyn/SG", P},     {L"wyn/TT", P},         {L"wyn/OO", P}, {L"wyn/TO", P},         {L"wyn/DO", P},
    {L"wyn/ha", H},     {L"wyn/XX", S | P},     {L"wyn/RK", P}, {L"wyn/ET", S | P | H},
};

CStatusAssembler::Accept AcceptFrom(const std::set<std::uint16_t>& selection) {
  if (selection.empty()) return {};
  return {selection.count(bodies::kPO) != 0, selection.count(bodies::kPV) != 0,
          selection.count(bodies::kPG) != 0};
}

}  // namespace

std::shared_ptr<IStatusListener> IStatusListener::CreateInstance(
    unsigned capacity, double satellitePeriod, double positionPeriod, double headingPeriod,
    const std::set<std::uint16_t>& positionSelection) {
  return std::make_shared<CStatusListener>(capacity, satellitePeriod, positionPeriod, headingPeriod,
                                           positionSelection);
}

CStatusListener::CStatusListener(unsigned capacity, double satellitePeriod, double positionPeriod,
                                 double headingPeriod, const std::set<std::uint16_t>& positionSelection)
    : CBaseListener(capacity),
      m_periods{satellitePeriod, positionPeriod, headingPeriod},
      m_assembler(AcceptFrom(positionSelection)) {}

void CStatusListener::Reset() {
  pellard::CLocker lock(GetLock());
  m_queue.clear();
  m_assembler.Reset();
}

unsigned CStatusListener::GetMessageCount() const {
  return static_cast<unsigned>(std::size(kStatusListenerRequests));
}

bool CStatusListener::GetMessage(unsigned index, zqv::MSG_REQUEST& out) const {
  if (index >= std::size(kStatusListenerRequests)) return false;
  const Request& r = kStatusListenerRequests[index];
  bool on = false;
  zqv::MSG_SCHEDULE_OPT schedule;
  for (unsigned g = 0; g < 3; ++g) {
    if (!(r.groups & (1u << g)) || m_periods[g] < 0) continue;
    on = true;
    if (m_periods[g] > 0) {
      const auto period = static_cast<float>(m_periods[g]);
      if (!schedule.period || period < *schedule.period) schedule.period = period;
    }
  }
  if (!on) return false;
  out = zqv::MSG_REQUEST(pellard::ustring(r.name), schedule);
  return true;
}

int CStatusListener::OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) {
  if (body == nullptr) return -1;
  pellard::CLocker lock(GetLock());
  STATUS status;
  if (m_assembler.Take(id, body, length, status)) QueueRecord(m_queue, std::move(status));
  return static_cast<int>(length);
}

bool CStatusListener::GetNextStatus(STATUS& out) {
  return PullRecord(m_queue, out);
}

int CStatusListener::SignalSlotFromChannel(unsigned constellation, int channel) {
  return bodies::SignalSlotFromChannel(constellation, channel);
}

}  // namespace corvel
