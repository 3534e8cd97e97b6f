// The data-link listener behind IDataLinkListener::CreateInstance: gathers the DL entries and Bs
// records of an epoch and, at the next epoch marker (RT, ET or the epoch end), merges them into one
// table and queues it when it holds any link. Every marker closes the epoch, so each epoch's table
// is queued once.
//
// Thread safety: as IDataLinkListener; all state is guarded by the base's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "corvel/IDataLinkListener.h"
#include "tavrin/listeners/baselistener.h"
#include "tavrin/listeners/datalink_bodies.h"

namespace corvel {

class CDataLinkListener : public IDataLinkListener, public virtual CBaseListener {
 public:
  CDataLinkListener(unsigned capacity, double period);

  void Reset() override;
  unsigned GetMessageCount() const override;
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override;
  int GetKind() const override { return KIND_MESSAGES; }
  int OnMessage(std::uint16_t id, const unsigned char* body, std::size_t length) override;
  bool GetNextDataLink(std::vector<DATA_LINK>& out) override;

 private:
  const double m_period;
  std::deque<std::vector<DATA_LINK>> m_queue;
  std::vector<DATA_LINK> m_links;
  std::vector<bodies::BsRecord> m_bluetooth;
};

}  // namespace corvel
