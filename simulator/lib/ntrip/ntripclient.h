// CNtripClient: the simulated receiver's NTRIP client. Started with the client's settings it
// connects to the caster (through the proxy when one is set), asks for the mountpoint with the
// user's Basic credentials and reads the corrections; its state goes "wait" while it connects,
// "data" once corrections arrive, and "sleep" with the error text when the caster refuses, cannot
// be reached or ends the stream. Stopped, its state is "off".
//
// Thread safety: Start and Stop from any thread (they wait for the client's own thread); the
// state is reported through the report function, from the client's thread too.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "simulator/lib/ntrip/ntripthread.h"
#include "simulator/lib/ntrip/ntripwire.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::sim {

class CNtripClient {
 public:
  using Report = CNtripThread::Report;

  explicit CNtripClient(Report report);
  ~CNtripClient();
  CNtripClient(const CNtripClient&) = delete;
  CNtripClient& operator=(const CNtripClient&) = delete;

  // A running client stops first.
  void Start(const ntrip::CLIENT_SETTINGS& settings);
  void Stop();
  // Bytes of corrections read so far since the last Start.
  std::size_t Received() const;

 private:
  void Run(ntrip::CLIENT_SETTINGS settings, CWakeFd& wake);

  mutable std::mutex m_countMutex;
  std::size_t m_received = 0;
  // Last, so its thread ends before the members it uses go.
  CNtripThread m_thread;
};

}  // namespace ferrox::sim
