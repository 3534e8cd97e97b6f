// The raw listener behind IRawListener::CreateInstance: a byte buffer of the session's raw reads,
// bounded by the byte capacity (0: unbounded).
//
// Thread safety: as IRawListener; the buffer is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "corvel/IRawListener.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CRawListener : public IRawListener, public virtual CBaseListener {
 public:
  explicit CRawListener(unsigned capacity) : CBaseListener(capacity) {}

  void Reset() override;
  unsigned GetMessageCount() const override { return 0; }
  bool GetMessage(unsigned, zqv::MSG_REQUEST&) const override { return false; }
  int GetKind() const override { return KIND_RAW; }
  int OnMessage(std::uint16_t id, const unsigned char* data, std::size_t length) override;
  int GetData(std::deque<std::uint8_t>& out) override;
  int Read(void* buffer, unsigned size) override;

 private:
  std::deque<std::uint8_t> m_data;
};

}  // namespace corvel
