// The PPP and L-band listener behind IPPPAndLBandListener::CreateInstance: gathers the LB block
// and the S1 and S2 entries of an epoch and, at the next epoch marker (RT, ET or the epoch end),
// queues the record when it holds anything.
//
// Thread safety: as IPPPAndLBandListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "corvel/IPPPAndLBandListener.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CPPPAndLBandListener : public IPPPAndLBandListener, public virtual CBaseListener {
 public:
  CPPPAndLBandListener(unsigned capacity, double period);

  void Reset() override;
  unsigned GetMessageCount() const override;
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextStatus(STATUS& out) override;

 private:
  const double m_period;
  STATUS m_pending;
  std::deque<STATUS> m_queue;
};

}  // namespace corvel
