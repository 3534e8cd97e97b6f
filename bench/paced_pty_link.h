// The receiver's side of a pty held to a baud rate: a pty does not hold bytes to its line rate,
// so the simulator's output and the program's input each wait out the characters' line time (ten
// bits a character), and the bytes that crossed are counted each way.
//
// Thread safety: the link's pacing on the simulator's threads; the counts from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"

namespace bench {

inline void LineTime(std::size_t bytes, unsigned baud) {
  if (baud) std::this_thread::sleep_for(std::chrono::microseconds(bytes * 10'000'000 / baud));
}

// The receiver's side of a pty held to a baud rate: what it sends, and what it reads.
class CPacedPtyLink final : public ferrox::sim::CSimPtyLink {
 public:
  CPacedPtyLink(ferrox::sim::CSimReceiver& receiver, unsigned baud)
      : CSimPtyLink(receiver), m_baud(baud), m_input(std::make_shared<Input>(baud)) {
    receiver.SetInputHook(m_input);
  }
  void Send(std::string_view bytes) override {
    LineTime(bytes.size(), m_baud);
    m_sent += bytes.size();
    CSimPtyLink::Send(bytes);
  }
  // The bytes that crossed the line so far, each way: what a figure over it cannot go below.
  std::size_t BytesFromReceiver() const { return m_sent; }
  std::size_t BytesToReceiver() const { return m_input->read; }
  unsigned Baud() const { return m_baud; }

 private:
  struct Input final : ferrox::sim::ISimInputHook {
    explicit Input(unsigned b) : baud(b) {}
    std::string Filter(ferrox::sim::ISimLink&, std::string_view bytes) override {
      LineTime(bytes.size(), baud);
      read += bytes.size();
      return std::string(bytes);
    }
    void Delivered(ferrox::sim::ISimLink&) override {}
    unsigned baud;
    std::atomic<std::size_t> read{0};
  };
  unsigned m_baud;
  std::shared_ptr<Input> m_input;
  std::atomic<std::size_t> m_sent{0};
};

// What the bytes cost on a line of the baud rate, in seconds.
inline double LineSeconds(std::size_t bytes, unsigned baud) { return baud ? double(bytes) * 10.0 / baud : 0.0; }

}  // namespace bench
