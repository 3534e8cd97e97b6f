// The CPU-load listener behind ICPULoadListener::CreateInstance: queues one map per CL message,
// an empty one too.
//
// Thread safety: as ICPULoadListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "corvel/ICPULoadListener.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CCPULoadListener : public ICPULoadListener, public virtual CBaseListener {
 public:
  CCPULoadListener(unsigned capacity, double period);

  void Reset() override;
  unsigned GetMessageCount() const override { return 1; }
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextCPULoad(CPU_LOAD& out) override;

 private:
  const double m_period;
  std::deque<CPU_LOAD> m_queue;
};

}  // namespace corvel
