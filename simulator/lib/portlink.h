// The simulated receiver on a port of the system's own kind, usually the peer end of an in-memory
// port pair (corvel::test::PortPair::PeerPort()): the test's receiver object talks to the other end.
//
// The link opens the port when it is not open. Drop runs the drop action given (for a port pair,
// the failure of the system's end), or else closes the port.
//
// A port whose device the receiver powers (the internal modem's "dev/modem/a", switched by
// "pwr/pb/vq/mode") carries nothing either way while that switch is not "on": the device neither
// hears the receiver nor is heard.
//
// Thread safety: as ISimLink; one reader thread per link.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "pellard/event.h"
#include "simulator/lib/link.h"

namespace ferrox::sim {

class CSimReceiver;

// Hands everything the port holds to the receiver each time data is signalled, as bytes from
// `from`, until stop is set; while heard (if given) says false, what the port holds is dropped.
// Runs on the link's own thread.
void PumpPortIntoReceiver(CSimReceiver& receiver, ISimLink& from, corvel::IPort& port, pellard::CEvent& stop,
                          corvel::INoticeOverlapped& data, const std::function<bool()>& heard = {});
// The receiver's power switch of the device on the port (null: the port has none).
const wchar_t* PowerSwitchOf(std::wstring_view port);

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
  // Whether the port's device has power (a port without a switch always has).
  bool Powered() const;

  CSimReceiver& m_receiver;
  const std::shared_ptr<corvel::IPort> m_link;
  const std::wstring m_port;
  const wchar_t* const m_power;
  const std::function<void()> m_dropAction;
  corvel::INoticeOverlappedPtr m_data;
  corvel::INoticeOverlappedPtr m_output;
  pellard::CEvent m_stop;
  std::mutex m_sendMutex;
  std::thread m_thread;
};

}  // namespace ferrox::sim
