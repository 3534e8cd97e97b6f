// The receiver's processor load (CL texts): one map per message from the names the receiver
// reports to the low byte of their values. Names and values are passed through uninterpreted.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextCPULoad and Reset on client
// threads, all under the listener's own lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "corvel/IListener.h"
#include "pellard/ustring.h"

namespace corvel {

class ICPULoadListener : public virtual IListener {
 public:
  using CPU_LOAD = std::map<pellard::ustring, std::uint8_t>;

  ~ICPULoadListener() override = default;

  // The oldest queued map; false when the queue is empty.
  virtual bool GetNextCPULoad(CPU_LOAD& out) = 0;

  // capacity: the most maps queued; period: seconds between CL messages, 0 asks without a period.
  static std::shared_ptr<ICPULoadListener> CreateInstance(unsigned capacity, double period);
};

using ICPULoadListenerPtr = std::shared_ptr<ICPULoadListener>;

}  // namespace corvel
