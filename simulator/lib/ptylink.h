// The simulated receiver on a pseudo-terminal: the receiver keeps the master side, the program
// under test opens SlavePath() as a serial port.
//
// Drop hangs the line up (the master closes): the port sees an error and the link is gone. Output
// nobody reads is lost beyond the link's queue, as on a serial line.
//
// Thread safety: as ISimLink; one thread per link (CSimFdLink).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "simulator/lib/fdlink.h"

namespace corvel {
class CPty;
}

namespace ferrox::sim {

class CSimPtyLink : public CSimFdLink {
 public:
  explicit CSimPtyLink(CSimReceiver& receiver, std::wstring port = L"dev/ser/a");
  ~CSimPtyLink() override;

  const std::string& SlavePath() const;
  // The line's rate as the port under test set it, read on the master (termios2); 0 when unreadable.
  std::uint32_t LineRate() const;

 protected:
  void CutLine() override;
  bool EndsOnHangUp() const override { return false; }

 private:
  std::unique_ptr<corvel::CPty> m_pty;
};

}  // namespace ferrox::sim
