// CLTRcvSendScript: the command-line tool that sends a file's bytes unchanged (line ends and a
// byte-order mark included) to the receiver on a serial port of the handheld, once a receiver was
// detected there and its session put on hold so that its reader leaves the port alone. Arguments:
// "p" the port (see CCLTFrame), "f" the file (exit code 11 without it, 10 when it is missing or a
// folder; neither opens the port). Each write waits for the port's output at most as long as the
// accepted bytes take on the line at the port's rate, plus 5 s (a write into a full queue waits as
// long as the write before it): a port that puts nothing out within that ends the run with exit
// code 1; so does a port that has not put the last bytes on the line (queue and device buffer)
// within the same bound after the last write, since letting the port go earlier would lose them.
// The receiver is released still on hold. No window of its own: the user sees the receiver
// detection only.
//
// Thread safety: the caller's UI thread; the waits do not pump messages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessanlib/modems/clt/CLTFrame.h"

class CLTRcvSendScript {
 public:
  static constexpr std::uint32_t kWriteSlackMs = 5000;

  CLTRcvSendScript(qwl::Window* parent, int& exitCode, const tessanlib::clt::Arguments& arguments);

  // 1 when the file was sent, 3 when the run failed.
  int Run();

  // How long the port may take to put out bytes at baud (10 bits a byte), plus the slack.
  static std::uint32_t WriteBoundMs(std::size_t bytes, unsigned baud);

 private:
  void Send();

  tessanlib::clt::CCLTFrame m_frame;
};
