// The simulated receiver on a pseudo-terminal: the receiver keeps the master side, the program
// under test opens SlavePath() as a serial port.
//
// Drop hangs the line up (the master closes): the port sees an error and the link is gone.
//
// Thread safety: as ISimLink; one reader thread per link.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "simulator/lib/link.h"

namespace corvel {
class CPty;
}

namespace ferrox::sim {

class CSimReceiver;

class CSimPtyLink : public ISimLink {
 public:
  explicit CSimPtyLink(CSimReceiver& receiver, std::wstring port = L"dev/ser/a");
  ~CSimPtyLink() override;
  CSimPtyLink(const CSimPtyLink&) = delete;
  CSimPtyLink& operator=(const CSimPtyLink&) = delete;

  const std::string& SlavePath() const;
  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override;
  void Drop() override;

 private:
  void Run();
  void Wake();

  CSimReceiver& m_receiver;
  const std::wstring m_port;
  std::unique_ptr<corvel::CPty> m_pty;
  std::mutex m_sendMutex;  // the master descriptor and its closing
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_dropped{false};
  int m_wake = -1;
  std::thread m_thread;
};

}  // namespace ferrox::sim
