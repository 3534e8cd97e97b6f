// The connection's watchdog: while a receiver or a modem is connected, a thread checks every
// kPeriodMs that the device is still there and still the same one. A receiver is asked for its
// id, which must equal the id taken at connect (compared exactly); a modem is asked to confirm
// its command mode. The third failed check in a row, another receiver id, or a failure of the
// thread's own wait is a lost connection: onLost runs once on the watchdog's thread and the
// thread ends. A suspended receiver, a closed modem, or a connection whose lock is held by an
// action is not checked (the count of failures stays as it was); in the other modes the thread
// only waits.
//
// The stop event is the connection's: setting it cancels a check's pending command at once, and
// Stop joins the thread through the shared stop-and-join helper (bounded on the UI thread).
//
// Thread safety: Start and Stop on one thread (the UI thread); onLost runs on the watchdog's.
#pragma once

#include <pellard/event.h>
#include <pellard/lock.h>
#include <pellard/workerthread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "corvel/IModem.h"
#include "corvel/IReceiver.h"
#include "pellard/timeouts.h"
#include "pellard/ustring.h"
#include "tessanlib/TessanGlobalSettings.h"

class CConnectionWatchdog {
 public:
  static constexpr std::uint32_t kPeriodMs = pellard::Timeouts::kWatchdogPeriodMs;
  // The check that fails after this many failures in a row is the loss.
  static constexpr int kFailuresAllowed = 2;

  // What is checked, copied at Start.
  struct Target {
    CTessanGlobalSettings::EApplicationMode mode = CTessanGlobalSettings::SimpleTerminal;
    std::shared_ptr<corvel::IReceiver> receiver;
    std::shared_ptr<corvel::IModem> modem;
    pellard::ustring receiverId;
  };

  // stop and lock belong to the connection and outlive the watchdog.
  CConnectionWatchdog(pellard::CEvent& stop, pellard::CCriticalSection& lock, std::function<void()> onLost);
  ~CConnectionWatchdog();
  CConnectionWatchdog(const CConnectionWatchdog&) = delete;
  CConnectionWatchdog& operator=(const CConnectionWatchdog&) = delete;

  // Stops a running watchdog, clears the events and starts the thread on the target.
  void Start(Target target);
  // Sets the stop event and joins the thread; a thread that does not end within the UI thread's
  // bound is reported (pellard::CWinException 1460).
  void Stop();
  bool IsRunning() const { return m_thread.IsRunning(); }
  // Periods that have passed since Start, checked or not, and whether the thread waits for the
  // next one now (tests and benchmarks follow the thread by them).
  std::uint64_t Rounds() const { return m_rounds; }
  bool IsWaiting() const { return m_waiting; }

 private:
  enum class Check { Skipped, Good, Failed, Lost };
  std::uint32_t Run(const Target& target);
  Check CheckReceiver(const Target& target);
  Check CheckModem(const Target& target);

  pellard::CEvent& m_stop;
  pellard::CEvent m_second;  // restarts the wait; nothing in the program sets it
  pellard::CCriticalSection& m_lock;
  std::function<void()> m_onLost;
  std::atomic<std::uint64_t> m_rounds{0};
  std::atomic<bool> m_waiting{false};
  pellard::CWorkerThread m_thread{L"TessanView"};
};
