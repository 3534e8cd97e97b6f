// The Vimbra UHF driver's whole read against the simulated dialect radio on a pty at 9600 baud, on
// the tests' auto-advancing clock: round trips, virtual and real time. And the channel list of 255
// channels read and parsed as it arrives one byte at a time over the in-memory serial pair (the
// modem stream looks through its whole buffer for the end on every chunk).
#include <benchmark/benchmark.h>

#include <string>

#include "corvelport/portpair.h"
#include "dialect/dialect_rig.h"
#include "pellard/clock.h"
#include "pellard/event.h"
#include "rcvlib/portmate/portmate.h"
#include "sendrel/dialect/dialect.h"
#include "sendrel/dialect/uhfradio.h"
#include "sendrel/modem/modemstream.h"

namespace {

void WholeVimbraRead(benchmark::State& state) {
  ferrox::test::DialectRig<corvel::VIMBRA_UHF::CVimbraModem> rig("VIMBRA_UHF");
  double virtualMs = 0;
  double trips = 0;
  for (auto _ : state) {
    const std::size_t from = rig.Radio().Commands().size();
    const std::uint64_t start = pellard::NowMs();
    benchmark::DoNotOptimize(rig.Read());
    virtualMs += static_cast<double>(pellard::NowMs() - start);
    trips += static_cast<double>(rig.Radio().Commands().size() - from);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["round_trips"] = trips / n;
  state.counters["virtual_ms"] = virtualMs / n;
}

void ChannelList255OneByteChunks(benchmark::State& state) {
  corvel::test::PortPair pair;
  pair.SystemPort()->Open();
  pair.PeerPort()->Open();
  pair.SetChunkLimit(corvel::test::PortPair::A, 1);
  pellard::CEvent cancel;
  corvel::CModemStream stream(pair.SystemPort(), &cancel);
  std::string list;
  for (int ch = 1; ch <= 255; ++ch) list += std::to_string(ch) + "," + std::to_string(430000000 + ch * 12500) + ",1,30,1\r\n";
  list += "OK\r\n";
  corvel::CPortMate peer(pair.PeerPort().get());
  for (auto _ : state) {
    peer.Write(list.data(), static_cast<unsigned>(list.size()), corvel::CPortMate::kNoLimit);
    corvel::dialect::CAllCh channels;
    channels.Parse(corvel::dialect::ReadList(L"Bench", stream, L"print,modem/uhf/getdclf"));
    benchmark::DoNotOptimize(channels.Channels().size());
    pair.PeerPort()->Read(nullptr, 0);
    stream.Clear();
  }
}

}  // namespace

BENCHMARK(WholeVimbraRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ChannelList255OneByteChunks)->Unit(benchmark::kMillisecond);
