/*
 * Collects separate status messages into one record per epoch. Take stores each body in its own
 * slot or list; a marker, or a compact part with a new time, runs Close, which builds the record
 * and then clears the epoch. Build fills the position first, then the satellite groups from the
 * compact queues, and then adds the per-satellite lists, which are matched by index to the
 * satellite list of SI. That list and a few other values outlive the epoch.
 */
#include "tavrin/listeners/status_assembler.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "rcvlib/zqv/convert.h"

namespace corvel {

namespace {

using Slot = IStatusListener::SatelliteInfo::ESlot;
namespace B = bodies;

// Copies raw bytes over the elements, so T must be a one-byte type; a larger one would leave part
// of the list unset.
template <class T>
void Assign(std::vector<T>& list, const std::uint8_t* body, std::size_t length) {
  list.resize(length);
  std::copy_n(body, length, reinterpret_cast<std::uint8_t*>(list.data()));
}

// A body of the wrong length gives no value, and since Take assigns the result, it also wipes one
// stored earlier in the epoch.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> Raw(const std::uint8_t* body, std::size_t length) {
  if (length != N) return std::nullopt;
  std::array<std::uint8_t, N> a;
  std::copy_n(body, N, a.begin());
  return a;
}

pellard::ustring Text(const std::uint8_t* body, std::size_t length) {
  return pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(body), length));
}

bool IsGlonass(std::uint8_t number) {
  return B::ConstellationOf(number) == zqv::Constellation::GLONASS;
}

}  // namespace

// Returns true only when this message closed an epoch and out was filled; a false return leaves
// out alone.
bool CStatusAssembler::Take(std::uint16_t id, const std::uint8_t* body, std::size_t length, STATUS& out) {
  if (!body) return false;
  switch (id) {
    case B::kRT: {
      // The running epoch is closed before the new time is stored, since closing clears m_rt.
      const bool built = Close(out);
      m_rt = B::DecodeTime(body, length);
      return built;
    }
    case B::kEE:
      return Close(out);
    case B::kET:
      // Stored before closing, because Build falls back on this time when no RT came.
      m_et = B::DecodeTime(body, length);
      return Close(out);
    case B::kRD:
      m_rd = B::DecodeRD(body, length);
      break;
    case B::kTT:
      m_tt = Raw<4>(body, length);
      break;
    case B::kOO:
      m_oo = Raw<4>(body, length);
      break;
    case B::kTO:
      m_to = Raw<8>(body, length);
      break;
    case B::kDO:
      m_do = Raw<4>(body, length);
      break;
    case B::kPI:
      m_pi = length == 1 ? std::optional<std::uint8_t>(body[0]) : std::nullopt;
      break;
    case B::kDP:
      m_dp = B::DecodeDP(body, length);
      break;
    case B::kSG:
      m_sg = B::DecodeSG(body, length);
      break;
    case B::kV3:
      m_v3 = B::DecodeV3(body, length);
      break;
    case B::kV5:
      m_v5 = B::DecodeV5(body, length);
      break;
    case B::kPO:
      // A position that is not accepted or does not decode leaves the earlier one in place.
      if (m_accept.po)
        if (auto s = B::DecodePO(body, length)) m_po = s;
      break;
    case B::kPV:
      if (m_accept.pv)
        if (auto s = B::DecodePV(body, length)) m_pv = s;
      break;
    case B::kPG:
      if (m_accept.pg)
        if (auto s = B::DecodePG(body, length)) m_pg = s;
      break;
    case B::kHa:
      if (auto h = B::DecodeHeading(body, length)) m_ha = h;
      break;
    case B::kSI:
      // The other lists refer to satellites by their index here, so a changed SI makes them
      // meaningless and drops them; a repeated one keeps them.
      if (length != m_si.size() || !std::equal(m_si.begin(), m_si.end(), body)) {
        ClearLists();
        m_ss.clear();
        m_nn.clear();
        Assign(m_si, body, length);
        m_siChanged = true;
      }
      break;
    case B::kNN: {
      const auto glonass = static_cast<std::size_t>(std::count_if(m_si.begin(), m_si.end(), IsGlonass));
      // The body has one number per GLONASS satellite only. It is spread over the full list with
      // 255 elsewhere: GLONASS at indexes 1 and 3 of four gives 255, first, 255, second.
      if (length != glonass) break;
      m_nn.assign(m_si.size(), 255);
      std::size_t next = 0;
      for (std::size_t i = 0; i < m_si.size(); ++i)
        if (IsGlonass(m_si[i])) m_nn[i] = body[next++];
      break;
    }
    case B::kSS:
      // The last byte of the body is not stored, so n + 1 bytes match n satellites.
      if (length != 0) Assign(m_ss, body, length - 1);
      break;
    case B::kEC:
      Assign(m_ec, body, length);
      break;
    case B::kE1:
      Assign(m_e1, body, length);
      break;
    case B::kE2:
      Assign(m_e2, body, length);
      break;
    case B::kE3:
      Assign(m_e3, body, length);
      break;
    case B::kAZ:
      Assign(m_az, body, length);
      break;
    case B::kEL:
      Assign(m_el, body, length);
      break;
    case B::kTC:
      if (length % 2 != 0) {
        m_tc.clear();
      } else {
        m_tc.resize(length / 2);
        for (std::size_t i = 0; i < m_tc.size(); ++i) m_tc[i] = B::U16(body + 2 * i);
      }
      break;
    case B::kXX:
      m_xx = Text(body, length);
      break;
    case B::kRK:
      m_rk = Text(body, length);
      break;
    case B::kRS:
      compact::DecodeRS(body, length, m_rs);
      break;
    case B::kXS:
      compact::DecodeXS(body, length, m_xs);
      break;
    case B::kRd:
      return TakeCompact(body, length, m_rdQueue, out);
    case B::kRD2:
      return TakeCompact(body, length, m_rDQueue, out);
    case B::kRL:
      return TakeCompact(body, length, m_rLQueue, out);
    default:
      break;
  }
  return false;
}

template <class Epoch>
bool CStatusAssembler::TakeCompact(const std::uint8_t* body, std::size_t length, std::deque<Epoch>& queue,
                                   STATUS& out) {
  Epoch epoch;
  bool ok;
  if constexpr (std::is_same_v<Epoch, compact::COMPACT_EPOCH>)
    ok = compact::DecodeRd(body, length, epoch);
  else
    ok = compact::DecodeRL(body, length, epoch);
  if (!ok) return false;
  const std::uint32_t time = epoch.TimeOfDay() % B::kDayMs;
  // A part of a new epoch closes the running one, even when no marker came between them.
  bool built = false;
  // Closing must come before AddEpoch, because it empties the compact queues and would take the
  // new part with them.
  if (m_rt && *m_rt % B::kDayMs != time) built = Close(out);
  compact::AddEpoch(queue, std::move(epoch));
  m_rt = time;
  return built;
}

bool CStatusAssembler::Close(STATUS& out) {
  const bool built = Build(out);
  ClearEpoch();
  return built;
}

void CStatusAssembler::ClearLists() {
  m_ec.clear();
  m_e1.clear();
  m_e2.clear();
  m_e3.clear();
  m_el.clear();
  m_az.clear();
  m_tc.clear();
}

// Leaves m_si, m_ss, m_nn, m_rd and m_pi alone, so they carry over into later epochs.
void CStatusAssembler::ClearEpoch() {
  m_rt.reset();
  m_et.reset();
  m_v3.reset();
  m_v5.reset();
  m_po.reset();
  m_pv.reset();
  m_pg.reset();
  m_dp.reset();
  m_sg.reset();
  m_tt.reset();
  m_oo.reset();
  m_to.reset();
  m_do.reset();
  m_ha.reset();
  m_xs.clear();
  m_rs.clear();
  m_rdQueue.clear();
  m_rDQueue.clear();
  m_rLQueue.clear();
  m_xx.clear();
  m_rk.clear();
  ClearLists();
}

void CStatusAssembler::Reset() {
  ClearEpoch();
  m_ss.clear();
  m_nn.clear();
  m_rd.reset();
  m_pi.reset();
  m_si.clear();
  m_siChanged = false;
}

bool CStatusAssembler::Build(STATUS& out) {
  const std::optional<std::uint32_t> time = m_rt ? m_rt : m_et;
  if (!time) return false;
  STATUS s;
  s.timeOfDay = *time;
  s.dateTime = B::MakeDateTime(m_rd, *time);

  IStatusListener::POSITION& p = s.position;
  // PV wins over PO when the epoch holds both.
  p.xyz = m_pv ? m_pv : m_po;
  p.geo = m_pg;
  p.dop = m_dp;
  p.rms = m_sg;
  p.piValue = m_pi;
  p.ttValue = m_tt;
  p.ooValue = m_oo;
  p.toValue = m_to;
  p.doValue = m_do;
  p.heading = m_ha;
  if (m_v5)
    p.satelliteCounts = B::CountSatellites(*m_v5);
  else if (m_v3)
    p.satelliteCounts = B::CountSatellites(*m_v3);
  p.rtkParameters = B::ParseRtkParameters(m_rk);
  s.duration = B::ParseDuration(m_xx);

  compact::UseEpoch(m_rLQueue, *time, s.satellites);
  compact::UseEpoch(m_rdQueue, *time, s.satellites);
  compact::UseEpoch(m_rDQueue, *time, s.satellites);
  // Runs after the compact epochs so that elevation and azimuth also reach the groups they made.
  AddSatelliteLists(s);
  // Not reached when Build left early without a time, so a new SI still shows up in the next epoch
  // that has one.
  m_siChanged = false;
  FinishGroupZero(s);
  // The receiver's per-constellation table goes out with the epoch it came in.
  s.constellations = m_xs;

  if (s.IsEmpty()) return false;
  out = std::move(s);
  return true;
}

void CStatusAssembler::AddSatelliteLists(STATUS& s) {
  // m_ss and m_nn do not count here: they carry over and would bring up the group in every epoch.
  const bool any = m_siChanged || !m_el.empty() || !m_az.empty() || !m_ec.empty() || !m_e1.empty() ||
                   !m_e2.empty() || !m_e3.empty() || !m_tc.empty() || !m_rs.empty();
  if (!any || m_si.empty()) return;
  const std::size_t n = m_si.size();
  IStatusListener::SatelliteGroup& group = s.satellites[0];
  const std::vector<std::uint8_t>* const lists[] = {&m_ec, &m_e1, &m_e2, &m_e3};
  const bool positions = (!m_el.empty() && m_el.size() == n) || (!m_az.empty() && m_az.size() == n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t number = m_si[i];
    IStatusListener::SatelliteInfo& sat = group[number];
    sat.number = number;
    if (auto it = m_rs.find(number); it != m_rs.end()) sat.snr.insert(it->second.begin(), it->second.end());
    for (unsigned k = 0; k < 4; ++k) {
      const std::vector<std::uint8_t>& list = *lists[k];
      // A list whose length differs from SI's cannot be matched by index and is ignored; 255
      // stands for no value.
      if (list.size() == n && list[i] != 255)
        sat.snr.emplace(static_cast<Slot>(k), static_cast<float>(list[i]));
    }
    if (m_tc.size() == n) sat.trackingTime = m_tc[i];
    if (m_ss.size() == n) sat.navigationStatus = m_ss[i];
    if (m_nn.size() == n) sat.systemNumber = m_nn[i];
    if (!positions) continue;
    // The angles belong to the satellite and not to a signal, so each group that holds its number
    // gets them.
    for (auto& [key, g] : s.satellites) {
      auto it = g.find(number);
      if (it == g.end()) continue;
      if (m_el.size() == n) it->second.elevation = m_el[i];
      // One byte carries the azimuth halved: 45 becomes 90, and 255 becomes the 0xFFFF that marks
      // a missing one.
      if (m_az.size() == n)
        it->second.azimuth = m_az[i] == 255 ? 0xFFFF : static_cast<std::uint16_t>(m_az[i] * 2);
    }
  }
}

void CStatusAssembler::FinishGroupZero(STATUS& s) const {
  auto it = s.satellites.find(0);
  if (it == s.satellites.end()) return;
  IStatusListener::SatelliteGroup& group = it->second;
  const std::optional<B::SATELLITE_MASKS>& masks = m_v5 ? m_v5 : m_v3;
  for (auto& [number, sat] : group) {
    if (masks && B::IsUsed(*masks, number)) sat.used = true;
    if (B::ConstellationOf(number) != zqv::Constellation::SAIF) continue;
    // With both angles known there is nothing to borrow; otherwise only the missing one is filled
    // from the twin.
    if (sat.azimuth != 0xFFFF && sat.elevation != 127) continue;
    // An L1-SAIF signal comes from a QZSS satellite numbered 10 higher, whose position it shares.
    auto twin = group.find(static_cast<std::uint8_t>(number + 10));
    if (twin == group.end()) continue;
    if (sat.azimuth == 0xFFFF) sat.azimuth = twin->second.azimuth;
    if (sat.elevation == 127) sat.elevation = twin->second.elevation;
  }
}

}  // namespace corvel
