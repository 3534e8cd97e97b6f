// The XMODEM sender against a receiver that acknowledges every frame at once, over an in-memory
// port pair: blocks per second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "corvelport/portpair.h"
#include "rcvlib/portmate/portmate.h"
#include "rcvlib/xmodem/xmodem.h"

namespace {

using corvel::CXMODEM;

void BM_XModemInstantAck(benchmark::State& state) {
  corvel::test::PortPair pair;
  pair.SystemPort()->Open();
  pair.PeerPort()->Open();
  corvel::CPortMate peer(pair.PeerPort().get());
  std::thread receiver([&] {
    char frame[CXMODEM::kFrameSize];
    try {
      for (;;) {
        peer.Read(frame, sizeof frame, corvel::CPortMate::kNoLimit);
        peer.Write("\x06", 1, corvel::CPortMate::kNoLimit);
      }
    } catch (...) {
      // Cancelled at the end.
    }
  });
  pellard::CEvent cancel;
  CXMODEM sender(pair.SystemPort(), &cancel);
  sender.Reset();
  const std::vector<char> block(CXMODEM::kBlockSize, 'x');
  for (auto _ : state) {
    benchmark::DoNotOptimize(sender.SendBlock(block.data(), CXMODEM::kBlockSize));
  }
  peer.GetOwnEvent().Set();
  receiver.join();
  state.counters["blocks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * CXMODEM::kBlockSize));
}
BENCHMARK(BM_XModemInstantAck)->UseRealTime();

}  // namespace
