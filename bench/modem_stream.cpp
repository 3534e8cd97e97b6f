// The modem stream's three-pattern read of a 64 KiB reply, arriving in 1-byte and in 1 KiB
// chunks over the in-memory serial pair (each chunk its own receive event).
#include <benchmark/benchmark.h>

#include <string>

#include "corvelport/portpair.h"
#include "pellard/event.h"
#include "rcvlib/portmate/portmate.h"
#include "sendrel/modem/modemstream.h"

namespace {

void ThreePatternRead(benchmark::State& state) {
  const auto chunk = static_cast<unsigned>(state.range(0));
  corvel::test::PortPair pair;
  pair.SystemPort()->Open();
  pair.PeerPort()->Open();
  pair.SetChunkLimit(corvel::test::PortPair::A, chunk);
  pellard::CEvent cancel;
  corvel::CModemStream stream(pair.SystemPort(), &cancel);
  std::string reply(64 * 1024 - 4, 'x');
  reply += "OK\r\n";
  const std::vector<corvel::CModemStream::ReplyPattern> patterns = {
      {L"", L"ERROR\r\n"}, {L"+CME", L"\r\n"}, {L"", L"OK\r\n"}};
  corvel::CPortMate peer(pair.PeerPort().get());
  for (auto _ : state) {
    peer.Write(reply.data(), static_cast<unsigned>(reply.size()), corvel::CPortMate::kNoLimit);
    pellard::ustring text, matched;
    benchmark::DoNotOptimize(
        stream.ReadPatterns(text, matched, patterns, corvel::CModemStream::kNoLimit, true));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(reply.size()));
}

}  // namespace

BENCHMARK(ThreePatternRead)->Arg(1)->Arg(1024)->Unit(benchmark::kMillisecond);
