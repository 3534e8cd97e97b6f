// The status listener behind IStatusListener::CreateInstance: asks for the satellite, position and
// heading messages, hands each delivery to the epoch assembler and queues the record of every
// epoch that ends.
//
// Thread safety: as IStatusListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>

#include "corvel/IStatusListener.h"
#include "tavrin/listeners/baselistener.h"
#include "tavrin/listeners/status_assembler.h"

namespace corvel {

class CStatusListener : public IStatusListener, public virtual CBaseListener {
 public:
  // Message groups.
  enum EGroup : unsigned {
    GROUP_SATELLITES = 1,
    GROUP_POSITION = 2,
    GROUP_HEADING = 4,
  };

  CStatusListener(unsigned capacity, double satellitePeriod, double positionPeriod, double headingPeriod,
                  const std::set<std::uint16_t>& positionSelection);

  void Reset() override;
  unsigned GetMessageCount() const override;
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextStatus(STATUS& out) override;

  // The signal slot (0-7) of a receiver signal channel code for a constellation code; 255 = none.
  static int SignalSlotFromChannel(unsigned constellation, int channel);

 private:
  const double m_periods[3];  // satellites, position, heading
  CStatusAssembler m_assembler;
  std::deque<STATUS> m_queue;
};

}  // namespace corvel
