// CEpochPump: the epoch output of a simulated receiver. It makes the messages the epoch stream can
// send known to the receiver (so that "em" takes them), and each time it is pumped it takes the
// port's current message output from the receiver's parameter tree and sends the epochs that fell
// due on the receiver's links.
//
// Whoever owns the clock pumps: a test after moving its manual clock, a program from a timer.
//
// Thread safety: Pump and the stream's operations may be called from any thread; Pump calls take
// turns. The receiver must outlive the pump.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "simulator/lib/epochs/epoch_stream.h"
#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

class CEpochPump {
 public:
  // port: the receiver port whose output is sent ("dev/ser/a"); startMs: the clock reading at which
  // the receiver's time of day is startTimeOfDay.
  CEpochPump(CSimReceiver& receiver, std::wstring port, std::uint64_t startMs,
             std::uint32_t startTimeOfDay = 0);

  CEpochStream& Stream() { return m_stream; }
  CSimReceiver& Receiver() { return m_receiver; }
  // Makes a message known to the receiver with the default schedule (one second) unless it is.
  void RegisterMessage(std::wstring_view name);
  // Sends every epoch due up to the clock reading nowMs; returns the bytes sent.
  std::size_t Pump(std::uint64_t nowMs);

 private:
  CSimReceiver& m_receiver;
  const std::wstring m_port;
  CEpochStream m_stream;
  std::mutex m_pumping;
};

}  // namespace ferrox::sim
