// ISimWire: what every simulated modem's wire (CSimModem, CSimPtyPeer) shows of itself to the
// programs and rigs that host it, whatever device speaks on it: where a host opens it, the rate
// the device talks at and the speed the host set, the traffic so far, and its faults.
//
// Thread safety: every member may be called from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "simulator/lib/modems/modemfault.h"

namespace ferrox::sim {

class ISimWire {
 public:
  virtual ~ISimWire() = default;

  // The pty form: the path a host opens as a serial port (empty on a port).
  virtual std::string SlavePath() const = 0;
  // The speed the host set (pty) or the rate of the port; 0 when none of the usual rates.
  virtual unsigned HostRate() const = 0;
  // The rate the device talks at (0: any), and a change of it at run time: on a pty, input at
  // another host speed is not understood and output reaches the host garbled; on a port, the
  // port's rate changes, so a far end set otherwise garbles both ways.
  virtual unsigned Rate() const = 0;
  virtual void SetRate(unsigned rate) = 0;
  // On a TCP connection no rates apply: the device understands the host and is understood
  // whatever rate it and the line have (true again: they apply).
  virtual void SetRatesApply(bool apply) = 0;
  // Bytes read from and handed to the line so far; every byte received.
  virtual std::size_t ReadCount() const = 0;
  virtual std::size_t WrittenCount() const = 0;
  virtual std::string Received() const = 0;
  // The faults from now on (their times count from the device's start).
  virtual void SetFaults(std::vector<ModemFault> faults) = 0;
  // Called with the bytes the device understood as they come, and with an empty piece when the
  // device begins an answer, so a command without a line end (an SL command) still ends there
  // (on the wire's thread; empty function: none), for a program that shows what its host sends.
  virtual void SetObserver(std::function<void(std::string_view bytes)> observer) = 0;
  // The device fell off the line (a drop fault): a host of a TCP client cuts it off.
  virtual bool Dropped() const = 0;
};

// What both wires keep alike: the rate and whether it applies, the faults, the observer, a port's
// rate, and the cable to a second device behind the device. The wire calls Understood on input, Outgoing on output, Observe with what it
// understood; the faults' times count from the construction.
class CSimWireCommon : public ISimWire {
 public:
  ~CSimWireCommon() override;
  unsigned Rate() const override { return m_rate; }
  void SetRate(unsigned rate) override;
  void SetRatesApply(bool apply) override { m_ratesApply = apply; }
  void SetFaults(std::vector<ModemFault> faults) override;
  void SetObserver(std::function<void(std::string_view bytes)> observer) override;
  bool Dropped() const override { return m_faults.Dropped(); }

 protected:
  // port: the wire's port (null on a pty); errorAnswer: its family's error answer.
  CSimWireCommon(std::shared_ptr<corvel::IPort> port, std::string errorAnswer);
  // A port's rate as its settings hold it.
  unsigned PortRate() const;
  // Whether input that comes while the host runs the line at hostRate is understood.
  bool Understood(unsigned hostRate) const;
  // What reaches a host that runs the line at hostRate.
  std::string Outgoing(std::string_view bytes, unsigned hostRate) const;
  void Observe(std::string_view bytes);
  // The faults changed: the wire looks at its deadlines again.
  virtual void Wake() = 0;
  // A second device behind this one (a cellular module behind a radio's GSM path): the near end
  // of its cable (open; null: none), given before the wire's thread starts.
  void SetSecond(std::shared_ptr<corvel::IPort> cable);
  // Bytes on to the second device (none: dropped; what it does not take is lost, as on air).
  void HandOff(std::string_view bytes);
  // What the second device sent since the last call; signalled when it sent something (null
  // without a second device).
  std::string TakeSecond();
  pellard::Waitable* SecondData() const { return m_secondData.get(); }

  CWireFaults m_faults;
  const std::uint64_t m_startMs;

 private:
  const std::shared_ptr<corvel::IPort> m_commonPort;
  const std::string m_errorAnswer;
  std::atomic<unsigned> m_rate{0};
  std::atomic<bool> m_ratesApply{true};
  std::mutex m_observerMutex;
  std::function<void(std::string_view)> m_observer;
  std::shared_ptr<corvel::IPort> m_second;
  std::shared_ptr<corvel::INoticeOverlapped> m_secondData;
};

}  // namespace ferrox::sim
