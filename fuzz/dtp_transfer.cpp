// Both ends of the block transfer protocol against whatever the other side sends: the handheld's
// engine (sending and receiving) and the simulated receiver's peer (likewise) always end, with
// a result or one of their documented errors, and never take more than the bytes allow.
//
// Input: a mode byte (which engine, which direction, which block size), then the bytes the other
// side sends, already waiting on an in-memory link. Time is virtual and jumps to the next
// deadline when nothing else can happen, so time limits pass at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvelport/portpair.h"
#include "jump_clock.h"
#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "simulator/lib/files/dtppeer.h"
#include "tavrin/transfer/bytevectordataaccessor.h"
#include "tavrin/transfer/dtploader.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

class QuietLoader final : public corvel::CDTPLoader {
 public:
  using CDTPLoader::CDTPLoader;

 protected:
  void OnProgress(const FIGURES&) override {}
};

constexpr unsigned kBlockSizes[] = {1, 7, 128, 1024};
constexpr unsigned kTimeLimitMs = 2000;

bool DocumentedLoaderError(std::uint32_t code) {
  switch (code) {
    case 13:
    case 23:
    case 1223:
    case 1460:
    case 997:
    case 0x80004004u:
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const auto clock = std::make_shared<ferrox::fuzz::JumpClock>();
  static const pellard::ScopedClock scope(clock);
  const unsigned mode = data[0] & 3;
  const unsigned blockSize = kBlockSizes[(data[0] >> 2) % std::size(kBlockSizes)];
  const std::vector<std::uint8_t> other(data + 1, data + size);

  corvel::test::PortPair pair{{.synchronous = true}};
  auto engineEnd = pair.SystemPort();
  auto otherEnd = pair.PeerPort();
  engineEnd->Open();
  otherEnd->Open();
  if (!other.empty()) Check(otherEnd->Write(other.data(), static_cast<unsigned>(other.size())) == other.size());

  pellard::CEvent cancel;
  switch (mode) {
    case 0:
    case 1: {
      QuietLoader loader(*engineEnd, cancel);
      std::vector<std::uint8_t> file = mode == 0 ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(300, 0x5A);
      corvel::CByteVectorDataAccessor accessor(file);
      try {
        if (mode == 0) {
          loader.Receive(accessor, kTimeLimitMs, blockSize);
          // Every byte received came in a block the other side sent.
          Check(file.size() <= other.size());
        } else {
          loader.Send(accessor, kTimeLimitMs, blockSize);
        }
      } catch (const pellard::CWinException& e) {
        Check(DocumentedLoaderError(e.GetErrorCode()));
      }
      break;
    }
    default: {
      // The simulated receiver's peer, the device end of the same link.
      pellard::CEvent stop;
      ferrox::sim::CDtpPeer peer(*engineEnd, stop);
      std::uint64_t taken = 0;
      const auto result =
          mode == 2 ? peer.Receive(
                          [&](std::span<const std::uint8_t> d) {
                            taken += d.size();
                            return true;
                          },
                          blockSize, kTimeLimitMs)
                    : peer.Send(std::vector<std::uint8_t>(300, 0xA5), blockSize, kTimeLimitMs);
      if (mode == 2) Check(taken == result.bytes && taken <= other.size());
      if (mode == 3) Check(result.bytes <= 300);
      break;
    }
  }
  engineEnd->Close();
  otherEnd->Close();
  return 0;
}
