// The inertial listener behind IHIMUListener::CreateInstance: queues each 27-byte LC body as it
// came and decodes it when the consumer pulls it.
//
// Thread safety: as IHIMUListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "corvel/IHIMUListener.h"
#include "tavrin/listeners/baselistener.h"
#include "tavrin/listeners/himu_bodies.h"

namespace corvel {

class CHIMUListener : public IHIMUListener, public virtual CBaseListener {
 public:
  explicit CHIMUListener(unsigned capacity) : CBaseListener(capacity) {}

  void Reset() override;
  unsigned GetMessageCount() const override { return 1; }
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextHIMU(float& heading, float& tilt1, float& tilt2, std::int16_t& word,
                   std::uint8_t& byte) override;

 private:
  std::deque<bodies::LCBody> m_queue;
};

}  // namespace corvel
