#include "rcvlib/mate/opening_mate.h"

#include "pellard/exception.h"

namespace corvel {

namespace {

constexpr wchar_t kOpeningMateCategory[] = L"ZqvReceiverMate";
constexpr std::uint32_t kTimedOut = 1460;

}  // namespace

bool COpeningMate::SilentLocked() const {
  if (!m_silent && m_last) {
    const std::uint32_t code = m_last->GetCode();
    m_silent = code == kTimedOut || code == static_cast<std::uint32_t>(ISession::STATUS_PENDING);
  }
  return m_silent;
}

bool COpeningMate::Silent() const {
  std::lock_guard lock(m_mutex);
  return SilentLocked();
}

std::shared_ptr<INoticeOverlapped> COpeningMate::CreateNotice() {
  std::lock_guard lock(m_mutex);
  if (SilentLocked()) {
    throw pellard::CWinException(PELLARD_HERE, kOpeningMateCategory, kTimedOut, L"the receiver does not answer");
  }
  m_last = CZqvReceiverMate::CreateNotice();
  return m_last;
}

}  // namespace corvel
