// A pseudo-terminal for tests and simulated devices: this object keeps the master side; the
// slave path opens as a serial port (IPortAddr::CreateInstance_Serial with SlavePath()).
//
// The slave starts in raw mode and this object keeps one slave descriptor of its own, so the
// line stays up while the port under test closes and opens again. tcgetattr on the master shows
// what the port set (speed, character format, flow control). CloseMaster hangs the line up: the
// port reads an error and raises event 9. A pty has no modem lines.
//
// Thread safety: the master descriptor may be read and written from one thread while another
// uses the port; the members themselves are not meant to be called concurrently.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvel {

class CPty {
 public:
  // Raises CWinException with the system's code when no pty can be made.
  CPty();
  ~CPty();
  CPty(const CPty&) = delete;
  CPty& operator=(const CPty&) = delete;

  const std::string& SlavePath() const { return m_slavePath; }
  int MasterFd() const { return m_master; }

  // The terminal settings as the master sees them.
  termios GetAttributes() const;

  // Writes all bytes to the master (blocking until the line takes them).
  void WriteMaster(const void* data, std::size_t n);
  // Reads exactly n bytes from the master, waiting for each at most guardMs of real time (a hang
  // guard); returns what arrived.
  std::vector<std::uint8_t> ReadMaster(std::size_t n, int guardMs = 10000);

  void CloseMaster();

 private:
  int m_master = -1;
  int m_slave = -1;
  std::string m_slavePath;
};

}  // namespace corvel
