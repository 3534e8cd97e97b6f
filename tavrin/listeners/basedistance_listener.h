// The base distance listener behind IBaseDistanceListener::CreateInstance: queues the length of
// each baseline vector the receiver reports (BL messages, AB texts).
//
// Thread safety: as IBaseDistanceListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "corvel/IBaseDistanceListener.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CBaseDistanceListener : public IBaseDistanceListener, public virtual CBaseListener {
 public:
  CBaseDistanceListener(unsigned capacity, double period) : CBaseListener(capacity), m_period(period) {}

  void Reset() override;
  unsigned GetMessageCount() const override { return 1; }
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextBaseDistance(double& out) override;

 private:
  const double m_period;
  std::deque<double> m_queue;
};

}  // namespace corvel
