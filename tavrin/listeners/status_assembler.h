// CStatusAssembler: the epoch state behind the status listener. It keeps the last body of each
// message of the running epoch (decoded), and at each epoch boundary (RT, ET, the epoch end ||, or
// a compact satellite message of another time of day) builds one status record from them.
//
// What survives an epoch end: the date (RD), PI, and the satellite list SI with its navigation
// status (SS) and system numbers (NN); SS and NN go only when a different SI list arrives.
//
// Thread safety: none of its own; the status listener calls it under its lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "corvel/IStatusListener.h"
#include "pellard/ustring.h"
#include "tavrin/listeners/compact_messages.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel {

class CStatusAssembler {
 public:
  using STATUS = IStatusListener::STATUS;

  // Which position messages are taken (the others are ignored).
  struct Accept {
    bool po = true;
    bool pv = true;
    bool pg = true;
  };

  CStatusAssembler() = default;
  explicit CStatusAssembler(Accept accept) : m_accept(accept) {}

  // Takes one message body. True when the message closed an epoch that made a non-empty record,
  // which is then in `out`. Bodies that do not fit their layout are ignored or clear their store.
  bool Take(std::uint16_t id, const std::uint8_t* body, std::size_t length, STATUS& out);
  // Back to the state after construction.
  void Reset();

 private:
  // Builds the record of the running epoch; false when it has no time or is empty.
  bool Build(STATUS& out);
  // Ends the epoch: Build, then drop what belongs to one epoch only.
  bool Close(STATUS& out);
  void ClearEpoch();
  void ClearLists();
  void AddSatelliteLists(STATUS& status);
  void FinishGroupZero(STATUS& status) const;
  template <class Epoch>
  bool TakeCompact(const std::uint8_t* body, std::size_t length, std::deque<Epoch>& queue, STATUS& out);

  Accept m_accept;

  // Kept across epochs.
  std::optional<bodies::DATE> m_rd;
  std::optional<std::uint8_t> m_pi;
  std::vector<std::uint8_t> m_si;
  bool m_siChanged = false;
  std::vector<std::uint8_t> m_ss, m_nn;

  // One epoch.
  std::optional<std::uint32_t> m_rt, m_et;
  std::optional<bodies::SATELLITE_MASKS> m_v3, m_v5;
  std::optional<IStatusListener::XYZ_SOLUTION> m_po, m_pv;
  std::optional<IStatusListener::GEO_SOLUTION> m_pg;
  std::optional<IStatusListener::DOP> m_dp;
  std::optional<IStatusListener::RMS> m_sg;
  std::optional<IStatusListener::Bytes4> m_tt, m_oo, m_do;
  std::optional<IStatusListener::Bytes8> m_to;
  std::optional<std::array<float, 4>> m_ha;
  pellard::ustring m_xx, m_rk;
  std::vector<std::uint8_t> m_ec, m_e1, m_e2, m_e3, m_az;
  std::vector<std::int8_t> m_el;
  std::vector<std::uint16_t> m_tc;
  compact::SignalMap m_rs;
  IStatusListener::Constellations m_xs;
  std::deque<compact::COMPACT_EPOCH> m_rdQueue, m_rDQueue;
  std::deque<compact::COMPACT_GROUP_EPOCH> m_rLQueue;
};

}  // namespace corvel
