// CReceiverStateKeeper: remembers whether a receiver was open and suspended, and puts both back
// when it goes, also when its scope ends by an exception. Transfers that suspend or close the
// receiver keep one on their stack.
//
// On destruction: an open state that changed is put back (reopened with no device description
// and the default initialisation parameters, or closed); then a suspended state that changed
// (suspended again, or resumed); then, when the receiver was not suspended and the ping count is
// not 0, a mate over the receiver pings it that many times (purging first, default time-out). The
// first pellard::CStdException ends the sequence and is swallowed; the keeper never throws.
//
// Thread safety: a keeper belongs to the thread that made it; the receiver is thread-safe.
#pragma once

#include <memory>

#include "corvel/IReceiver.h"

namespace corvel {

class CReceiverStateKeeper {
 public:
  // Keeps a reference to the caller's pointer: the receiver the pointer holds when the keeper goes
  // is the one put back (nothing is done for an empty pointer).
  CReceiverStateKeeper(std::shared_ptr<IReceiver>& receiver, unsigned pingAttempts);
  ~CReceiverStateKeeper();
  CReceiverStateKeeper(const CReceiverStateKeeper&) = delete;
  CReceiverStateKeeper& operator=(const CReceiverStateKeeper&) = delete;

  bool WasOpen() const { return m_wasOpen; }
  bool WasSuspended() const { return m_wasSuspended; }

 private:
  bool m_active = true;
  std::shared_ptr<IReceiver>& m_receiver;
  unsigned m_pingAttempts;
  bool m_wasOpen = false;
  bool m_wasSuspended = false;
};

}  // namespace corvel
