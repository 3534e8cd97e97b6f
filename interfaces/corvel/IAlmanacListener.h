// Almanacs of all seven constellations as the receiver sends them, one record per satellite
// message ("wyn/GA", "wyn/NA", "wyn/LA", "wyn/BA", "wyn/WA", "wyn/QA", "wyn/IA"). The listener does
// not interpret the orbit data: it wraps each body, byte for byte, in a record whose dynamic type
// tells its kind (tavrin/listeners/almanac.h) and queues a shared pointer to it; the almanac storage
// is where the fields are read.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextAlmanac and Reset on client
// threads, all under the listener's own lock. Records are immutable and may be used on any thread.
#pragma once

#include <memory>

#include "corvel/IListener.h"

namespace corvel {

namespace zqv {
class Almanac;
}  // namespace zqv

class IAlmanacListener : public virtual IListener {
 public:
  ~IAlmanacListener() override = default;

  // The oldest queued almanac; false, leaving the argument alone, when the queue is empty.
  virtual bool GetNextAlmanac(std::shared_ptr<zqv::Almanac>& out) = 0;

  // capacity: the most records queued (the oldest go first).
  static std::shared_ptr<IAlmanacListener> CreateInstance(unsigned capacity);
};

using IAlmanacListenerPtr = std::shared_ptr<IAlmanacListener>;

}  // namespace corvel
