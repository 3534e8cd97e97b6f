// The short-term base listener behind IShortTermBaseListener::CreateInstance: queues the status
// byte of each AV message (255, "no status", is not queued).
//
// Thread safety: as IShortTermBaseListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "corvel/IShortTermBaseListener.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CShortTermBaseListener : public IShortTermBaseListener, public virtual CBaseListener {
 public:
  explicit CShortTermBaseListener(unsigned capacity) : CBaseListener(capacity) {}

  void Reset() override;
  unsigned GetMessageCount() const override { return 1; }
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextShortTermBase(unsigned char& out) override;

 private:
  std::deque<unsigned char> m_queue;
};

}  // namespace corvel
