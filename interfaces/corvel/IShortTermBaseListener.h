// The status byte of the receiver's short-term base averaging (AV message). The listener moves the
// byte; its meaning is the status pages'.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextShortTermBase and Reset on
// client threads, all under the listener's own lock.
#pragma once

#include <memory>

#include "corvel/IListener.h"

namespace corvel {

class IShortTermBaseListener : public virtual IListener {
 public:
  ~IShortTermBaseListener() override = default;

  virtual bool GetNextShortTermBase(unsigned char& out) = 0;

  static std::shared_ptr<IShortTermBaseListener> CreateInstance(unsigned capacity);
};

using IShortTermBaseListenerPtr = std::shared_ptr<IShortTermBaseListener>;

}  // namespace corvel
