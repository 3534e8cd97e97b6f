// The almanac listener behind IAlmanacListener::CreateInstance: queues one record per almanac
// message of a known id and exact body length; every other delivery is ignored.
//
// Thread safety: as IAlmanacListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "corvel/IAlmanacListener.h"
#include "tavrin/listeners/almanac.h"
#include "tavrin/listeners/baselistener.h"

namespace corvel {

class CAlmanacListener : public IAlmanacListener, public virtual CBaseListener {
 public:
  explicit CAlmanacListener(unsigned capacity) : CBaseListener(capacity) {}

  void Reset() override;
  unsigned GetMessageCount() const override;
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextAlmanac(std::shared_ptr<zqv::Almanac>& out) override;

 private:
  std::deque<std::shared_ptr<zqv::Almanac>> m_queue;
};

}  // namespace corvel
