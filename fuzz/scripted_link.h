// An in-memory link whose device end answers from a script: each time the host's bytes arrive,
// the next reply of the script goes back, on the writer's own thread (a synchronous pair needs
// no thread of its own, as the jump clock asks). The script is the input's bytes: replies, each
// a length byte and that many bytes. The link is made once and serves every input; Start empties
// both ends and the record of what was sent and hands the device its script, Stop takes it away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "corvel/INotice.h"
#include "corvelport/portpair.h"

namespace ferrox::fuzz {

class ScriptedDevice final : public corvel::INotice {
 public:
  explicit ScriptedDevice(corvel::IPort& port) : m_port(port) {}
  // Between inputs only.
  void Answer(const std::uint8_t* replies, std::size_t size) {
    m_replies = replies;
    m_size = size;
    m_at = 0;
  }
  void Signal(unsigned, std::uint32_t) override {
    std::uint8_t drained[512];
    while (m_port.Read(drained, sizeof drained) > 0) {
    }
    if (m_at >= m_size) return;
    std::size_t length = m_replies[m_at++];
    if (length > m_size - m_at) length = m_size - m_at;
    if (length) m_port.Write(m_replies + m_at, static_cast<unsigned>(length));
    m_at += length;
  }

 private:
  corvel::IPort& m_port;
  const std::uint8_t* m_replies = nullptr;
  std::size_t m_size = 0;
  std::size_t m_at = 0;  // only the thread that raises the device end's event 1 moves it
};

struct ScriptedLink {
  ScriptedLink() {
    system->Open();
    device->Open();
    device->Subscribe(end, corvel::IPort::EVENT_DATA);
  }
  void Start(const std::uint8_t* replies, std::size_t size) {
    constexpr std::uint32_t kBothBuffers = 12;
    system->Purge(kBothBuffers);
    device->Purge(kBothBuffers);
    pair.ClearRecording();
    end->Answer(replies, size);
  }
  // The input's bytes are not the next one's.
  void Stop() { end->Answer(nullptr, 0); }

  corvel::test::PortPair pair{{.synchronous = true, .rxCapacity = 16u << 10, .txCapacity = 4u << 10}};
  std::shared_ptr<corvel::IPort> system = pair.SystemPort();
  std::shared_ptr<corvel::IPort> device = pair.PeerPort();
  std::shared_ptr<ScriptedDevice> end = std::make_shared<ScriptedDevice>(*device);
};

}  // namespace ferrox::fuzz
