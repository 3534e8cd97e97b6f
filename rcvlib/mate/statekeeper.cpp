#include "rcvlib/mate/statekeeper.h"

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"

namespace corvel {

CReceiverStateKeeper::CReceiverStateKeeper(std::shared_ptr<IReceiver>& receiver, unsigned pingAttempts)
    : m_receiver(receiver), m_pingAttempts(pingAttempts) {
  if (m_receiver) {
    m_wasOpen = m_receiver->IsOpen();
    m_wasSuspended = m_receiver->IsSuspended();
  }
}

CReceiverStateKeeper::~CReceiverStateKeeper() {
  if (!m_active || !m_receiver) return;
  try {
    if (m_receiver->IsOpen() != m_wasOpen) {
      if (m_wasOpen) {
        m_receiver->Open(nullptr, IReceiver::INIT_PARAMETERS{});
      } else {
        m_receiver->Close();
      }
    }
    if (m_receiver->IsSuspended() != m_wasSuspended) {
      if (m_wasSuspended) {
        m_receiver->Suspend();
      } else {
        m_receiver->Resume();
      }
    }
    if (!m_wasSuspended && m_pingAttempts != 0) {
      CZqvReceiverMate mate(m_receiver);
      mate.Ping(0, true, m_pingAttempts);
    }
  } catch (const pellard::CStdException&) {
    // The receiver could not be put back; the transfer's own result stands.
  }
}

}  // namespace corvel
