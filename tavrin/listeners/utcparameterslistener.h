// The UTC parameters listener behind IUTCParametersListener::CreateInstance: queues the body of
// every "UO" message of exactly 23 bytes; every other delivery is ignored.
//
// Thread safety: as IUTCParametersListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "corvel/IUTCParametersListener.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CUTCParametersListener : public IUTCParametersListener, public virtual CBaseListener {
 public:
  static constexpr std::uint16_t kMessageId = 'U' | ('O' << 8);

  explicit CUTCParametersListener(unsigned capacity) : CBaseListener(capacity) {}

  void Reset() override;
  unsigned GetMessageCount() const override { return 1; }
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextUTCParameters(UTC_PARAMETERS& out) override;

 private:
  std::deque<UTC_PARAMETERS> m_queue;
};

}  // namespace corvel
