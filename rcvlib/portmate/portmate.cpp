#include "rcvlib/portmate/portmate.h"

#include <array>
#include <cstdint>

#include "corvel/INotice.h"
#include "pellard/exception.h"
#include "pellard/stopwatch.h"
#include "pellard/wait.h"
#include "rcvlib/portmate/portnotices.h"

namespace corvel {
namespace {

constexpr const wchar_t* kPortmateCategory = L"PortMate";
constexpr std::uint32_t kPortmateTimeout = 1460;
constexpr std::uint32_t kCancelled = 1223;
constexpr std::uint32_t kInternal = 1359;

[[noreturn]] void Fail(std::uint32_t code, const wchar_t* context = L"") {
  throw pellard::CWinException(PELLARD_HERE, kPortmateCategory, code, context);
}

using CSubscription = CPortNotices<3>;

// What is left of a limit after `elapsed`; a limit that has passed fails the operation.
std::uint32_t Remaining(unsigned timeoutMs, const pellard::CStopWatch& watch) {
  if (timeoutMs == CPortMate::kNoLimit) return pellard::INFINITE;
  const std::int64_t elapsed = watch.GetElapsedMs();
  if (elapsed > static_cast<std::int64_t>(timeoutMs)) Fail(kPortmateTimeout);
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(timeoutMs) - elapsed);
}

// Waits for the first of (cancel, the three notices); returns the index of the notice.
std::size_t WaitNotice(pellard::CEvent& cancel, const CSubscription& notices, std::uint32_t waitMs) {
  const std::uint32_t r =
      pellard::WaitAny({&cancel, notices.Notice(0), notices.Notice(1), notices.Notice(2)}, waitMs);
  if (r == pellard::WAIT_OBJECT_0) Fail(kCancelled);
  if (r == pellard::WAIT_TIMEOUT) Fail(kPortmateTimeout);
  if (r == pellard::WAIT_FAILED) Fail(pellard::GetLastError(), L"WaitForMultipleObjects");
  if (r > pellard::WAIT_OBJECT_0 + 3) Fail(kInternal, L"WaitForMultipleObjects");
  return r - 1;
}

bool IsTimeout(const pellard::CWinException& e) {
  return e.GetErrorCode() == kPortmateTimeout;
}

}  // namespace

CPortMate::CPortMate(IPort* port, pellard::CEvent* cancel)
    : m_port(port), m_cancel(cancel), m_ownEvent(nullptr, true, false) {}

CPortMate::CPortMate(IPort* port) : m_port(port), m_cancel(&m_ownEvent), m_ownEvent(nullptr, true, false) {}

bool CPortMate::Write(const char* data, unsigned length, unsigned timeoutMs, unsigned flags) {
  if (length == 0) return true;
  if (!m_port || !data) Fail(87);
  CSubscription notices(*m_port, {IPort::EVENT_ABORTED, IPort::EVENT_OUTPUT, IPort::EVENT_FAILED});
  pellard::CStopWatch watch;
  unsigned limit = timeoutMs;
  try {
    unsigned done = 0;
    while (done < length) {
      unsigned chunk = length - done;
      if (flags & FLAG_TAB_PAUSES) {
        while (done < length && data[done] == '\t') {
          ++done;
          if (limit != kNoLimit) limit = limit > kNoLimit - kTabPauseMs ? kNoLimit - 1 : limit + kTabPauseMs;
          if (pellard::Sleep(kTabPauseMs, m_cancel)) Fail(kCancelled);
        }
        if (done == length) break;
        chunk = 0;
        while (done + chunk < length && data[done + chunk] != '\t') ++chunk;
      }
      done += m_port->Write(data + done, chunk);
      switch (WaitNotice(*m_cancel, notices, Remaining(limit, watch))) {
        case 0:
          Fail(kCancelled);
        case 1:
          break;
        default:
          m_port->Read(nullptr, 0);
          Fail(kPortmateTimeout);
      }
    }
  } catch (const pellard::CWinException& e) {
    if ((flags & FLAG_TIMEOUT_AS_FALSE) && IsTimeout(e) && e.GetCategory() == kPortmateCategory) return false;
    throw;
  }
  return true;
}

bool CPortMate::Read(char* buffer, unsigned length, unsigned timeoutMs, unsigned flags) {
  if (length == 0) return true;
  if (!m_port || !buffer) Fail(87);
  CSubscription notices(*m_port, {IPort::EVENT_ABORTED, IPort::EVENT_DATA, IPort::EVENT_FAILED});
  pellard::CStopWatch watch;
  try {
    unsigned done = 0;
    for (;;) {
      done += m_port->Read(buffer + done, length - done);
      if (done >= length) break;
      if (WaitNotice(*m_cancel, notices, Remaining(timeoutMs, watch)) == 0) Fail(kCancelled);
    }
  } catch (const pellard::CWinException& e) {
    if ((flags & FLAG_TIMEOUT_AS_FALSE) && IsTimeout(e) && e.GetCategory() == kPortmateCategory) return false;
    throw;
  }
  return true;
}

}  // namespace corvel
