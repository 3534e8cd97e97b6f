#include "ferrox/ConnectionWatchdog.h"

#include <pellard/clock.h>
#include <pellard/exception.h>
#include <pellard/wait.h>

#include "rcvlib/mate/mate.h"

namespace {

constexpr wchar_t kConnectionWatchdogSource[] = L"TessanView";
constexpr unsigned kConnectionWatchdogTimeoutFactor = 5;

// Holds a lock taken without waiting; empty when it was busy.
class TryLocked {
 public:
  explicit TryLocked(pellard::CCriticalSection& lock) : m_lock(lock), m_owned(lock.TryLock()) {}
  ~TryLocked() {
    if (m_owned) m_lock.Unlock();
  }
  TryLocked(const TryLocked&) = delete;
  TryLocked& operator=(const TryLocked&) = delete;
  explicit operator bool() const { return m_owned; }

 private:
  pellard::CCriticalSection& m_lock;
  bool m_owned;
};

}  // namespace

CConnectionWatchdog::CConnectionWatchdog(pellard::CEvent& stop, pellard::CCriticalSection& lock,
                                         std::function<void()> onLost)
    : m_stop(stop), m_lock(lock), m_onLost(std::move(onLost)) {}

CConnectionWatchdog::~CConnectionWatchdog() {
  try {
    Stop();
  } catch (const pellard::CStdException&) {
    // Nobody is left to tell; the thread holds what it uses until it ends.
  }
}

void CConnectionWatchdog::Start(Target target) {
  Stop();
  m_stop.Reset();
  m_second.Reset();
  m_rounds = 0;
  auto held = std::make_shared<Target>(std::move(target));
  m_thread.Start(held, [this, held] { return Run(*held); }, pellard::THREAD_PRIORITY_BELOW_NORMAL);
}

void CConnectionWatchdog::Stop() {
  m_thread.StopAndJoin(m_stop);
}

std::uint32_t CConnectionWatchdog::Run(const Target& target) {
  int failures = 0;
  bool lost = false;
  try {
    while (!lost) {
      // The deadline is taken before the thread says it waits, so time that moves from then on
      // counts towards the period.
      const std::uint64_t deadline = pellard::GetClock()->DeadlineAfter(kPeriodMs);
      m_waiting = true;
      const std::uint32_t waited = pellard::WaitUntil({&m_stop, &m_second}, deadline);
      m_waiting = false;
      if (waited == pellard::WAIT_OBJECT_0) break;
      if (waited == pellard::WAIT_OBJECT_0 + 1) continue;
      if (waited == pellard::WAIT_FAILED) {
        throw pellard::CWinException(PELLARD_HERE, kConnectionWatchdogSource, pellard::GetLastError(), L"WaitForSingleObject");
      }
      if (waited != pellard::WAIT_TIMEOUT) {
        throw pellard::CWinException(PELLARD_HERE, kConnectionWatchdogSource, 1359, L"WaitForSingleObject");
      }
      Check check = Check::Skipped;
      try {
        check = target.mode == CTessanGlobalSettings::ReceiverManaging ? CheckReceiver(target)
                : target.mode == CTessanGlobalSettings::ModemManaging  ? CheckModem(target)
                                                                       : Check::Skipped;
      } catch (const pellard::CStdException&) {
        check = Check::Failed;
      }
      // A check that the stop cancelled says nothing about the device.
      if (m_stop.IsSet()) break;
      if (check == Check::Good) failures = 0;
      if (check == Check::Failed) ++failures;
      lost = check == Check::Lost || failures > kFailuresAllowed;
      ++m_rounds;
    }
  } catch (const pellard::CStdException&) {
    lost = true;
  }
  if (lost && m_onLost) m_onLost();
  return 0;
}

CConnectionWatchdog::Check CConnectionWatchdog::CheckReceiver(const Target& target) {
  if (!target.receiver || target.receiver->IsSuspended()) return Check::Skipped;
  TryLocked locked(m_lock);
  if (!locked) return Check::Skipped;
  if (!target.receiver->Lock()) throw pellard::CWinException(PELLARD_HERE, kConnectionWatchdogSource, 5, L"IReceiver::Lock");
  struct Unlock {
    corvel::IReceiver& receiver;
    ~Unlock() { receiver.Unlock(); }
  } unlock{*target.receiver};
  corvel::CZqvReceiverMate mate(target.receiver, m_stop, 0, kConnectionWatchdogTimeoutFactor);
  return mate.PrintRcvId() == target.receiverId ? Check::Good : Check::Lost;
}

CConnectionWatchdog::Check CConnectionWatchdog::CheckModem(const Target& target) {
  if (!target.modem || target.modem->GetState() != corvel::IModem::STATE_COMMAND) return Check::Skipped;
  TryLocked locked(m_lock);
  if (!locked) return Check::Skipped;
  return target.modem->VerifyCommandMode() ? Check::Good : Check::Failed;
}
