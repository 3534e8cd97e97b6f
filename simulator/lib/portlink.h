// The simulated receiver on a port of the system's own kind, usually the peer end of an in-memory
// port pair (corvel::test::PortPair::PeerPort()): the test's receiver object talks to the other end.
//
// The link opens the port when it is not open. Drop runs the drop action given (for a port pair,
// the failure of the system's end), or else closes the port.
//
// Thread safety: as ISimLink; one reader thread per link.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <thread>
#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/event.h"
#include "simulator/lib/link.h"

namespace ferrox::sim {

class CSimReceiver;

// Hands everything the port holds to the receiver each time data is signalled, as bytes from
// `from`, until stop is set. Runs on the link's own thread.
void PumpPortIntoReceiver(CSimReceiver& receiver, ISimLink& from, corvel::IPort& port, pellard::CEvent& stop,
                          corvel::INoticeOverlapped& data);

class CSimPortLink : public ISimLink {
 public:
  CSimPortLink(CSimReceiver& receiver, std::shared_ptr<corvel::IPort> port,
               std::wstring receiverPort = L"dev/ser/a", std::function<void()> dropAction = {});
  ~CSimPortLink() override;
  CSimPortLink(const CSimPortLink&) = delete;
  CSimPortLink& operator=(const CSimPortLink&) = delete;

  const std::wstring& PortName() const override { return m_port; }
  void Send(std::string_view bytes) override;
  void Drop() override;
  RawAccess Raw() override { return {m_link.get(), &m_stop}; }

 private:
  void Run();

  CSimReceiver& m_receiver;
  const std::shared_ptr<corvel::IPort> m_link;
  const std::wstring m_port;
  const std::function<void()> m_dropAction;
  corvel::INoticeOverlappedPtr m_data;
  corvel::INoticeOverlappedPtr m_output;
  pellard::CEvent m_stop;
  std::mutex m_sendMutex;
  std::thread m_thread;
};

}  // namespace ferrox::sim
