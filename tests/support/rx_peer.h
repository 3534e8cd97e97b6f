// RxPeer: lrzsz's XMODEM receiver `rx -b -X -q <name>` as an independent peer on a pty.
//
// rx runs in its own process reading its line, the slave of one pty; its answers go out through a
// pipe, since rx empties its tty's queues when it ends and would drop its last answer (the ACK of
// the EOT) there before anyone read it. A relay thread carries both ways between rx and a second
// pty, whose slave the code under test opens as a serial port (SlavePath), so each side sees a
// real tty and neither changes the other's settings. rx's progress output goes to /dev/null: an
// unread pipe would fill up and stall the transfer.
//
// rx's answers reach the system only once rx reads its line again (see AwaitRxReading). Waits are
// bounded by guards of real time only; a passing test judges by the file and rx's exit.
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
  // rx writes the file `name` in folder dir; it starts now or, with startNow false, at Start (a
  // receiver the user starts after the sender is ready).
  RxPeer(const std::string& dir, const std::string& name, bool startNow = true);
  ~RxPeer();
  RxPeer(const RxPeer&) = delete;
  RxPeer& operator=(const RxPeer&) = delete;

  void Start();
  // False when rx could not be started.
  bool Started() const { return m_pid > 0; }
  // The tty the code under test opens.
  const std::string& SlavePath() const { return m_system.SlavePath(); }
  // Bytes for the code under test, as if the device had sent them (after rx has ended).
  void WriteToSystem(const std::string& bytes) { m_system.WriteMaster(bytes.data(), bytes.size()); }
  // rx's exit status once it ended within guardMs of real time; nothing when it did not (it is
  // then killed).
  std::optional<int> Wait(int guardMs = 60000);
  // Whether `rx` can be found on the search path.
  static bool Available();

 private:
  void Relay();
  // Waits until rx sleeps in a read of its line (or has ended); false when the relay is to stop.
  bool AwaitRxReading();

  std::string m_dir, m_name;
  corvel::CPty m_rx;
  corvel::CPty m_system;
  pid_t m_pid = -1;
  int m_stop[2] = {-1, -1};
  int m_out[2] = {-1, -1};
  std::thread m_relay;
  std::optional<int> m_status;
};

}  // namespace ferrox::test
