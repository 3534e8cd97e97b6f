// CNtripServer: one of the simulated receiver's NTRIP servers. Started with its settings and the
// port whose message output it sends, it connects to the caster (through the proxy when one is
// set), announces its stream under the mountpoint (a version 1 SOURCE with the password, or a
// version 2 POST with the user's Basic credentials for "http") and, once the caster accepts, sends
// a frame of each of the port's RTCM 3 messages ("rtcm3/<id>") at the message's period. The port's
// output is read afresh for every frame due, so "em" and "dm" take effect while it runs.
//
// Its state goes "wait" while it connects, "data" once the caster accepted, and "sleep" with the
// error text when the caster refuses, cannot be reached or ends the connection; stopped, "off".
//
// Time for the periods comes from the current pellard clock (taken at Start), so a test that holds
// a manual clock decides when frames fall due.
//
// Thread safety: Start and Stop from any thread (they wait for the server's own thread); the state
// is reported through the report function from the server's thread too.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "pellard/clock.h"
#include "simulator/lib/ntrip/frameschedule.h"
#include "simulator/lib/ntrip/ntripthread.h"
#include "simulator/lib/ntrip/ntripwire.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

class CNtripServer {
 public:
  using Report = CNtripThread::Report;
  // The port's message output as the receiver prints it ("{rtcm3/1004={1.00,0.00,0,0x0}}").
  using Output = std::function<std::wstring()>;

  explicit CNtripServer(Report report);
  ~CNtripServer();
  CNtripServer(const CNtripServer&) = delete;
  CNtripServer& operator=(const CNtripServer&) = delete;

  // A running server stops first.
  void Start(const ntrip::CLIENT_SETTINGS& settings, Output output);
  void Stop();
  // Frames sent since the last Start.
  std::size_t FramesSent() const;

 private:
  void Run(ntrip::CLIENT_SETTINGS settings, Output output, CWakeFd& wake);
  // Sends the frames due at now; false when the caster is gone. next: the earliest later due time.
  bool SendDue(int fd, bool chunked, const std::wstring& outputs, std::uint64_t now, std::uint64_t& next);

  std::shared_ptr<pellard::Clock> m_clock;

  CFrameSchedule m_schedule;  // the server's thread's own

  mutable std::mutex m_mutex;  // the stop flag and the count
  std::condition_variable m_stopped;
  bool m_stop = false;
  std::size_t m_frames = 0;

  // Last, so its thread ends before the members it uses go.
  CNtripThread m_thread;
};

}  // namespace ferrox::sim
