// RxPeer: lrzsz's XMODEM receiver `rx -b -X -q <name>` as an independent peer on a pty.
//
// rx runs in its own process with its line on the slave of one pty; a relay thread joins that
// pty's master to the master of a second pty, whose slave the code under test opens as a serial
// port (SlavePath). So each side sees a real tty and neither changes the other's settings. rx's
// progress output goes to /dev/null: an unread pipe would fill up and stall the transfer.
//
// Waits are bounded by guards of real time only; a passing test judges by the file and rx's exit.
//
// Thread safety: build, wait and destroy on one thread; the relay runs on its own.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "corvelport/pty.h"

namespace ferrox::test {

class RxPeer {
 public:
  // rx writes the file `name` in folder dir.
  RxPeer(const std::string& dir, const std::string& name);
  ~RxPeer();
  RxPeer(const RxPeer&) = delete;
  RxPeer& operator=(const RxPeer&) = delete;

  // False when rx could not be started.
  bool Started() const { return m_pid > 0; }
  // The tty the code under test opens.
  const std::string& SlavePath() const { return m_system.SlavePath(); }
  // rx's exit status once it ended within guardMs of real time; nothing when it did not (it is
  // then killed).
  std::optional<int> Wait(int guardMs = 60000);
  // Whether `rx` can be found on the search path.
  static bool Available();

 private:
  void Relay();

  corvel::CPty m_rx;
  corvel::CPty m_system;
  pid_t m_pid = -1;
  int m_stop[2] = {-1, -1};
  std::thread m_relay;
  std::optional<int> m_status;
};

}  // namespace ferrox::test
