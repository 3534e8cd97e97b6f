// The receiver's raw byte stream as the session read it from the port, kept in arrival order for a
// recorder or a terminal. Nothing is decoded and no message is asked of the receiver.
//
// Events as IListener: 1 when a delivery buffered bytes (and after a Read that leaves bytes), 2
// after a Read or GetData that leaves none, 3 when a delivery did not fit the byte capacity: its
// tail is dropped, bytes already buffered are never discarded.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetData, Read and Reset on client
// threads, all under the listener's own lock.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "corvel/IListener.h"

namespace corvel {

class IRawListener : public virtual IListener {
 public:
  ~IRawListener() override = default;

  // Moves every buffered byte, in order, to the back of out; returns the count.
  virtual int GetData(std::deque<std::uint8_t>& out) = 0;
  // Port-style read of at most size bytes into buffer; returns the count. A null buffer or size 0
  // returns how many bytes are buffered and consumes nothing.
  virtual int Read(void* buffer, unsigned size) = 0;

  // capacity: the most bytes buffered, 0 = no limit.
  static std::shared_ptr<IRawListener> CreateInstance(unsigned capacity);
};

using IRawListenerPtr = std::shared_ptr<IRawListener>;

}  // namespace corvel
