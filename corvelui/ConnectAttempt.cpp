#include "corvelui/ConnectAttempt.h"

void CConnectAttempt::StoreError(const pellard::CStdException& error) {
  std::lock_guard lock(m_mutex);
  if (!m_abandoned) m_error = error.Clone();
}

pellard::ExceptionPtr CConnectAttempt::GetError() const {
  std::lock_guard lock(m_mutex);
  return m_error;
}

void CConnectAttempt::Abandon() {
  std::lock_guard lock(m_mutex);
  m_abandoned = true;
  m_error.reset();
}

std::uint32_t CConnectAttempt::OpenPortThread(void* argument) {
  const std::unique_ptr<std::shared_ptr<CConnectAttempt>> held(static_cast<std::shared_ptr<CConnectAttempt>*>(argument));
  const std::shared_ptr<CConnectAttempt> attempt = *held;
  try {
    attempt->Port()->Open();
  } catch (const pellard::CStdException& e) {
    attempt->StoreError(e);
  } catch (const std::exception& e) {
    attempt->StoreError(pellard::CStdException(PELLARD_HERE, L"ConnectDlg", pellard::ustring::fromUtf8(e.what())));
  }
  return 1;
}

std::uint32_t CConnectAttempt::ClosePort(const std::shared_ptr<CConnectAttempt>& attempt) {
  try {
    attempt->Port()->Close();
  } catch (...) {
    // Nobody waits for this close; the port is gone with the last holder either way.
  }
  return 0;
}
