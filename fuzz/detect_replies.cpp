// The receiver detector against any replies: whatever the device end answers to each probe, the
// detection ends, and its result is a description or the library's own error.
//
// Input: a byte choosing the lowest rate tried, then the replies, each a length byte and that many bytes, handed out one per write the
// detector makes, on an in-memory link. Time is virtual and jumps to the next deadline when
// nothing else can happen.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "corvel/IReceiverDetector.h"
#include "corvelport/portpair.h"
#include "jump_clock.h"
#include "pellard/exception.h"

namespace {

class Done final : public corvel::INotice {
 public:
  void Signal(unsigned event, std::uint32_t) override {
    if (event == corvel::IReceiverDetector::EVENT_DONE) m_done = true;
  }
  bool done() const { return m_done.load(); }

 private:
  std::atomic<bool> m_done{false};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Fewer rates make shorter runs; the full sweep still comes up.
  static constexpr unsigned kLowestRates[] = {0, 57600, 115200, 115200};
  const unsigned lowestRate = kLowestRates[data[0] & 3];
  ++data;
  --size;
  static const auto clock = std::make_shared<ferrox::fuzz::JumpClock>();
  static const pellard::ScopedClock scope(clock);

  corvel::test::PortPair pair;
  auto system = pair.SystemPort();
  auto device = pair.PeerPort();
  system->Open();
  device->Open();
  auto detector = corvel::IReceiverDetector::CreateInstance(system);
  auto done = std::make_shared<Done>();
  detector->Subscribe(done, corvel::IReceiverDetector::EVENT_DONE);
  detector->Start(false, false, lowestRate);

  // The device's end: each time the detector has written, the next reply goes back.
  std::size_t at = 0;
  std::vector<std::uint8_t> drained(4096);
  while (!done->done()) {
    if (device->Read(nullptr, 0) > 0) {
      while (device->Read(drained.data(), static_cast<unsigned>(drained.size())) > 0) {
      }
      if (at < size) {
        std::size_t length = data[at++];
        if (length > size - at) length = size - at;
        if (length) device->Write(data + at, static_cast<unsigned>(length));
        at += length;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  detector->Stop();
  try {
    if (!detector->GetResult()) __builtin_trap();
  } catch (const pellard::CStdException&) {
  }
  system->Close();
  device->Close();
  return 0;
}
