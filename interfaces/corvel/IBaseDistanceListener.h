// The length of the baseline vector between the receiver and its base, from the receiver's BL
// messages and AB texts, in the unit of the vector components.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextBaseDistance and Reset on
// client threads, all under the listener's own lock.
#pragma once

#include <memory>

#include "corvel/IListener.h"

namespace corvel {

class IBaseDistanceListener : public virtual IListener {
 public:
  ~IBaseDistanceListener() override = default;

  virtual bool GetNextBaseDistance(double& out) = 0;

  // period: seconds between BL messages; 0 asks without a period.
  static std::shared_ptr<IBaseDistanceListener> CreateInstance(unsigned capacity, double period);
};

using IBaseDistanceListenerPtr = std::shared_ptr<IBaseDistanceListener>;

}  // namespace corvel
