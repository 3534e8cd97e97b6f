// A DTP engine against the simulated receiver's peer over a watched in-memory link, on virtual time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "support/error_code.h"
#include "support/auto_clock.h"
#include "pellard/event.h"
#include "simulator/lib/files/dtppeer.h"
#include "tavrin/transfer/dtploader.h"
#include "support/watched_link.h"

namespace ferrox::test {

// Keeps every progress report.
class RecordingLoader final : public corvel::CDTPLoader {
 public:
  using CDTPLoader::CDTPLoader;
  std::vector<FIGURES> reports;
  std::function<void(const FIGURES&)> onProgress;

 protected:
  void OnProgress(const FIGURES& figures) override {
    reports.push_back(figures);
    if (onProgress) onProgress(figures);
  }
};

// Bytes that differ from block to block, so a misplaced block shows.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed = 1);

// The peer side of one transfer, on its own thread.
class PeerRun {
 public:
  PeerRun(AutoClock& clock, corvel::IPort& port, std::function<void()> cutLink = {})
      : m_clock(clock), m_peer(port, m_stop, std::move(cutLink)) {}
  ~PeerRun() { Join(); }

  void Send(std::vector<std::uint8_t> data, unsigned blockSize, unsigned timeLimitMs,
            ferrox::sim::DtpFault fault = {}) {
    m_data = std::move(data);
    m_thread = m_clock.Spawn([=, this] { m_result = m_peer.Send(m_data, blockSize, timeLimitMs, fault); });
  }
  void Receive(unsigned blockSize, unsigned timeLimitMs, ferrox::sim::DtpFault fault = {}) {
    m_thread = m_clock.Spawn([=, this] {
      m_result = m_peer.Receive(
          [this](std::span<const std::uint8_t> d) {
            m_data.insert(m_data.end(), d.begin(), d.end());
            return true;
          },
          blockSize, timeLimitMs, fault);
    });
  }
  // Waits for the peer to finish (it ends on its own within its time limits).
  ferrox::sim::CDtpPeer::Result Join() {
    if (m_thread.joinable()) m_clock.Idle([this] { m_thread.join(); });
    return m_result;
  }
  void Stop() { m_stop.Set(); }
  const std::vector<std::uint8_t>& Data() const { return m_data; }

 private:
  AutoClock& m_clock;
  pellard::CEvent m_stop;
  ferrox::sim::CDtpPeer m_peer;
  std::vector<std::uint8_t> m_data;
  ferrox::sim::CDtpPeer::Result m_result;
  std::thread m_thread;
};


}  // namespace ferrox::test
