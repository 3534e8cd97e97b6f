#include "tessanlib/ReceiverFlagScope.h"

CReceiverFlagScope::CReceiverFlagScope(std::shared_ptr<corvel::IReceiver> receiver)
    : m_receiver(std::move(receiver)) {
  if (m_receiver) m_wasEnabled = m_receiver->EnableCache(true);
}

CReceiverFlagScope::~CReceiverFlagScope() {
  if (!m_receiver) return;
  try {
    m_receiver->EnableCache(m_wasEnabled);
  } catch (...) {
    // A scope ends also while an exception leaves its run; the cache switch cannot fail it.
  }
}
