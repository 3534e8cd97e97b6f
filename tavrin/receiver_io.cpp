// The receiver's I/O thread: reads, routing, time-out checks and the reopen after a port error.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "corvel/INotice.h"
#include "pellard/clock.h"
#include "pellard/stopwatch.h"
#include "pellard/timeouts.h"
#include "pellard/wait.h"
#include "tavrin/receiver.h"

namespace corvel {

namespace {

constexpr const wchar_t* kReceiverIoCategory = L"ZqvReceiver";

}  // namespace

std::uint32_t CZqvReceiver::IoThreadProc(void* self) {
  static_cast<CZqvReceiver*>(self)->IoThread();
  return 0;
}

void CZqvReceiver::IoThread() {
  m_runningEvent.Set();
  std::array<INoticeOverlappedPtr, 5> notices;
  try {
    // Bytes arrived (initially signalled, so the first pass reads), events 3 and 10, the port's
    // failure, which is handled at once, and bytes that left the port's transmit queue, which
    // make room for output the port could not take yet.
    notices[0] = INoticeOverlapped::CreateInstance(nullptr, false, true);
    for (std::size_t i = 1; i < notices.size(); ++i)
      notices[i] = INoticeOverlapped::CreateInstance(nullptr, false, false);
    m_port->Subscribe(notices[0], IPort::EVENT_DATA);
    m_port->Subscribe(notices[1], IPort::EVENT_DATA_TERMINAL);
    m_port->Subscribe(notices[2], IPort::EVENT_ABORTED);
    m_port->Subscribe(notices[3], IPort::EVENT_FAILED);
    m_port->Subscribe(notices[4], IPort::EVENT_OUTPUT);
    // What a write could not hand to the port goes as soon as the port has room again (or on
    // Resume), not with whatever is sent next. The output event is waited for only while output
    // waits for room: every write raises it, and an idle link or one that takes everything at once
    // would wake the thread for nothing.
    pellard::Waitable* const handles[] = {&m_stopEvent,     notices[0].get(), notices[1].get(),
                                          notices[2].get(), notices[3].get(), &m_resumeEvent,
                                          &m_sentEvent,     notices[4].get()};
    constexpr std::uint32_t kOutputHandle = 7;

    std::uint32_t reconnectTimeout = 0;
    {
      pellard::CLocker lock(this);
      reconnectTimeout = m_parameters.ReconnectTimeout;
    }
    QueueOutput({});

    pellard::CStopWatch checkWatch(pellard::CStopWatch::ZERO);
    bool stop = false;
    while (!stop) {
      try {
        // The thread wakes for the port's events, a command sent, Resume and the deadlines it acts
        // on (a command's time-out, the sweep of kept replies), never on a period of its own: an
        // idle link costs no wake-ups. The wait ends at a deadline taken from one reading made
        // before the others: time that moves while the wait is worked out then shortens it
        // instead of pushing it back. A deadline already passed is not waited for at all: on a
        // clock that only moves when told, even one more millisecond would never come.
        const std::uint64_t waitFrom = pellard::NowMs();
        std::uint64_t waitMs = pellard::kNeverMs;
        std::size_t waitedFor = kOutputHandle;  // the handles before the output event
        if (!IsSuspended()) {
          {
            pellard::CLocker lock(this);
            if (!m_output.empty()) waitedFor = kOutputHandle + 1;
          }
          const std::int64_t sinceCheck = std::max<std::int64_t>(checkWatch.GetElapsedMs(), 0);
          waitMs = static_cast<std::uint64_t>(sinceCheck) < pellard::Timeouts::kSessionCheckMs
                       ? pellard::Timeouts::kSessionCheckMs - static_cast<std::uint64_t>(sinceCheck)
                       : 0;
          waitMs = std::min(waitMs, m_manager.MsToNextTimeout());
        }
        const std::uint64_t deadline =
            waitMs >= pellard::kNeverMs - waitFrom ? pellard::kNeverMs : waitFrom + waitMs;
        const std::uint32_t result = pellard::WaitUntil(std::span(handles, waitedFor), deadline);
        // Suspend and Resume may have come while the thread waited.
        const bool suspended = IsSuspended();
        bool readNow = false;
        bool failed = false;
        switch (result) {
          case pellard::WAIT_OBJECT_0:
            stop = true;
            break;
          case pellard::WAIT_OBJECT_0 + 1:
            // Read as soon as bytes arrive: a command's reply reaches its caller at once.
            readNow = !suspended && GetBytesAvailable() > 0;
            break;
          case pellard::WAIT_OBJECT_0 + 2:
            break;
          case pellard::WAIT_OBJECT_0 + 3:
            m_port->Read(nullptr, 0);
            break;
          case pellard::WAIT_OBJECT_0 + 4:
            readNow = !suspended;
            failed = true;
            break;
          case pellard::WAIT_OBJECT_0 + 6:  // sent: the new command's time-out is taken up above
            break;
          case pellard::WAIT_OBJECT_0 + kOutputHandle:
            QueueOutput({});
            break;
          case pellard::WAIT_OBJECT_0 + 5:  // resumed: what was held back goes, what arrived is read
            QueueOutput({});
            readNow = !suspended;
            break;
          case pellard::WAIT_TIMEOUT:
            readNow = !suspended;
            break;
          case pellard::WAIT_FAILED:
            throw pellard::CWinException(PELLARD_HERE, kReceiverIoCategory, pellard::GetLastError(),
                                         L"WaitForMultipleObjects");
          default:
            throw pellard::CWinException(PELLARD_HERE, kReceiverIoCategory, 1359, L"WaitForMultipleObjects");
        }
        if (readNow) {
          ReadAvailable(m_readBuffer);
          m_manager.OnData(m_readBuffer);
          // After a failure the port raises its error once the bytes that had arrived are read.
          if (failed) GetBytesAvailable();
        }
        if (!suspended && (checkWatch.GetElapsedMs() >= pellard::Timeouts::kSessionCheckMs ||
                           m_manager.MsToNextTimeout() == 0)) {
          checkWatch.Reset();
          m_manager.CheckTimeouts();
        }
      } catch (const pellard::CWinException& error) {
        if (stop) break;
        if (reconnectTimeout == 0) throw;
        if (!Reconnect(error, reconnectTimeout)) stop = true;
      }
    }
  } catch (const pellard::CStdException& error) {
    StoreException(error);
  } catch (...) {
    // Anything else would end the thread without its exit sequence and leave the sessions
    // waiting on a thread that is gone: it is stored as an internal error instead.
    StoreException(*pellard::CaptureCurrentException("ZqvReceiver"));
  }

  m_runningEvent.Reset();
  m_manager.Reset();
  for (const auto& notice : notices) {
    if (notice) m_port->Unsubscribe(notice, 0);
  }
  Notify(EVENT_THREAD_ENDED);
}

bool CZqvReceiver::Reconnect(const pellard::CWinException& error, std::uint32_t reconnectTimeout) {
  struct Flag {
    std::atomic<bool>& flag;
    explicit Flag(std::atomic<bool>& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
  } reconnecting(m_reconnecting);

  const pellard::CStopWatch watch;
  for (;;) {
    if (m_stopEvent.IsSet()) return false;
    try {
      m_port->Close();
      m_port->Open();
      // What the lost link did not take is dropped: the commands still waiting are sent again
      // below, and a command that must not be repeated never reaches the new link.
      {
        pellard::CLocker lock(this);
        m_output.clear();
      }
      m_manager.ResendPending();
      QueueOutput({});
      return true;
    } catch (const pellard::CWinException&) {
      if (m_stopEvent.IsSet()) return false;
      if (reconnectTimeout != kReconnectForever &&
          watch.GetElapsedMs() >= static_cast<std::int64_t>(reconnectTimeout)) {
        error.Throw();
      }
    }
    if (pellard::Sleep(kReconnectPauseMs, &m_stopEvent)) return false;
  }
}

}  // namespace corvel
