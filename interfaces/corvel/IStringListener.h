// Text lines of the receiver's raw byte stream: the bytes are cut at a separator and each line is
// handed out as a wide string (decoded from UTF-8).
//
// Events as IListener: 1 when a delivery completed a line (and after a pull that leaves a complete
// line), 2 after a pull that leaves none, 3 when a delivery did not fit the byte capacity.
//
// Thread safety: OnMessage runs on the receiver's I/O thread, GetNextString and Reset on client
// threads, all under the listener's own lock.
#pragma once

#include <memory>

#include "corvel/IListener.h"
#include "pellard/ustring.h"

namespace corvel {

class IStringListener : public virtual IListener {
 public:
  ~IStringListener() override = default;

  // The oldest complete line without its separator; false when no complete line is buffered.
  virtual bool GetNextString(pellard::ustring& out) = 0;

  // capacity: the most bytes buffered, 0 = no limit; separator: null or empty = CR LF.
  static std::shared_ptr<IStringListener> CreateInstance(unsigned capacity, const wchar_t* separator);
};

using IStringListenerPtr = std::shared_ptr<IStringListener>;

}  // namespace corvel
