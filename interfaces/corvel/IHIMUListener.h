// The receiver's inertial unit (LC messages): a heading and two tilt angles in radians, with a word
// and a byte passed through as the receiver sends them. The heading is not reduced to a range: the
// consumer brings it into [0, 2*pi).
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextHIMU and Reset on client
// threads, all under the listener's own lock.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/IListener.h"

namespace corvel {

class IHIMUListener : public virtual IListener {
 public:
  ~IHIMUListener() override = default;

  // The oldest queued sample; false (arguments untouched) when the queue is empty.
  virtual bool GetNextHIMU(float& heading, float& tilt1, float& tilt2, std::int16_t& word,
                           std::uint8_t& byte) = 0;

  // capacity: the most samples queued.
  static std::shared_ptr<IHIMUListener> CreateInstance(unsigned capacity);
};

using IHIMUListenerPtr = std::shared_ptr<IHIMUListener>;

}  // namespace corvel
