// CReceiverFlagScope: the receiver's parameter cache enabled for the life of the scope (a sheet's
// modal run), and left afterwards as the scope found it, so that a scope inside another one (a
// page inside its sheet) does not switch the cache off under the outer one. An empty receiver
// pointer is held without a call; an error of the switch leaves the constructor.
//
// Thread safety: the receiver's switch is thread-safe; the scope itself belongs to one thread.
#pragma once

#include <memory>

#include "corvel/IReceiver.h"

class CReceiverFlagScope {
 public:
  explicit CReceiverFlagScope(std::shared_ptr<corvel::IReceiver> receiver);
  ~CReceiverFlagScope();
  CReceiverFlagScope(const CReceiverFlagScope&) = delete;
  CReceiverFlagScope& operator=(const CReceiverFlagScope&) = delete;

 private:
  std::shared_ptr<corvel::IReceiver> m_receiver;
  bool m_wasEnabled = false;
};
