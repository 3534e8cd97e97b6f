// Extraction of WYN frames from a realistic receiver stream: position, satellite and epoch
// frames mixed with NMEA-like text, fed in datagrams of a fixed size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rcvlib/zqv/checksum.h"
#include "tavrin/wyn/dispatcher.h"

namespace {

// Fills from the right, one hex digit per four bits, and pads with zeros: Hex(31, 3) gives "01F".
// Bits that do not fit in the given digits are dropped.
std::string Hex(unsigned v, int digits) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 0xF];
  return s;
}

// Builds id, three hex digits of length, payload and trailer. The kind picks the trailer: 0 none,
// 1 a raw checksum byte, 2 a comma and two hex digits, 4 a 16-bit checksum with its low byte
// first. The length counts payload and trailer but not the five header bytes: the 31-character DL
// text of kind 2 gives 34, written "022".
std::string Frame(const char* id, const std::string& payload, int kind) {
  const std::size_t extra = kind == 0 ? 0 : kind == 1 ? 1 : kind == 2 ? 3 : 2;
  std::string f = std::string(id, 2) + Hex(static_cast<unsigned>(payload.size() + extra), 3) + payload;
  // The sum covers id and length as well as payload, so the header must be complete before this
  // point.
  if (kind == 1) f.push_back(static_cast<char>(corvel::CChecksum8::Of(f)));
  if (kind == 2) {
    // Added before the sum is taken, so the comma is covered by it too.
    f.push_back(',');
    f += Hex(corvel::CChecksum8::Of(f), 2);
  }
  if (kind == 4) {
    const std::uint16_t crc = corvel::CChecksum16::Of(f);
    f.push_back(static_cast<char>(crc & 0xFF));
    f.push_back(static_cast<char>(crc >> 8));
  }
  return f;
}

// About 1 MB: per epoch an epoch marker, position and velocity, satellite tables, a text
// message and, now and then, NMEA sentences and a command reply.
const std::vector<std::uint8_t>& MixedStream() {
  // Built on the first call and then shared. BM_Extract calls this before its timed loop, so the
  // building is not measured.
  static const std::vector<std::uint8_t> stream = [] {
    // The fixed seed repeats the same bytes in every run, which keeps timings comparable.
    std::mt19937 rng(7);
    auto bytes = [&](std::size_t n) {
      std::string s(n, '\0');
      for (char& c : s) c = static_cast<char>(rng());
      return s;
    };
    std::string s;
    // The size is checked only between epochs, so the stream ends on a whole epoch, slightly past
    // 1 MiB. The frames of one epoch take 458 bytes, without the occasional text and reply.
    for (int epoch = 0; s.size() < (1u << 20); ++epoch) {
      s += Frame("~~", bytes(5), 1);
      s += Frame("PV", bytes(45), 1);
      s += Frame("SI", bytes(30), 1);
      s += Frame("rC", bytes(180), 4);
      s += Frame("SM", bytes(120), 4);
      s += Frame("DL", "@A,N,RTCM3,0001,1,152,100.0,0,0", 2);
      if (epoch % 3 == 0) s += "$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
      // The line end lies outside the frame: the length says 2, for "ok", and the extractor has to
      // step over the two bytes that follow.
      if (epoch % 10 == 0) s += Frame("RE", "ok", 0) + "\r\n";
      s += Frame("||", bytes(1), 1);
    }
    return std::vector<std::uint8_t>(s.begin(), s.end());
  }();
  return stream;
}

void BM_Extract(benchmark::State& state) {
  const std::vector<std::uint8_t>& stream = MixedStream();
  const std::size_t datagram = static_cast<std::size_t>(state.range(0));
  std::size_t frames = 0;
  for (auto _ : state) {
    // A new dispatcher per pass, so no state is carried over from the pass before.
    corvel::CZQVMessageDispatcher d(0, 10000);
    std::uint16_t id = 0;
    std::vector<std::uint8_t> payload;
    for (std::size_t i = 0; i < stream.size(); i += datagram) {
      const std::size_t n = std::min(datagram, stream.size() - i);
      d.Feed(std::span<const std::uint8_t>(stream.data() + i, n), true);
      while (d.ExtractMessage(id, payload)) ++frames;
    }
    benchmark::DoNotOptimize(frames);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Extract)->Arg(1024)->Arg(4096)->Arg(64)->Arg(1)->Unit(benchmark::kMillisecond);

// Frames of the largest length in one-byte datagrams: each byte must cost the same as in small
// frames, or a frame still arriving would be rescanned per byte.
void BM_ExtractLargeFrames(benchmark::State& state) {
  std::mt19937 rng(11);
  // With the two checksum bytes this makes 4095, or FFF, the most that three hex digits can state.
  // A whole frame is 4100 bytes, so with one-byte datagrams it takes 4100 feeds to complete.
  std::string payload(4093, '\0');
  for (char& c : payload) c = static_cast<char>(rng());
  std::string text;
  while (text.size() < (1u << 20)) text += Frame("rC", payload, 4);
  const std::vector<std::uint8_t> stream(text.begin(), text.end());
  const std::size_t datagram = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    corvel::CZQVMessageDispatcher d(0, 10000);
    std::uint16_t id = 0;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < stream.size(); i += datagram) {
      d.Feed(std::span<const std::uint8_t>(stream.data() + i, std::min(datagram, stream.size() - i)), true);
      while (d.ExtractMessage(id, out)) {
      }
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ExtractLargeFrames)->Arg(1)->Arg(1024)->Unit(benchmark::kMillisecond);

// Bytes of text only: every position is one registry look-up.
void BM_ExtractText(benchmark::State& state) {
  std::string line = "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n";
  std::string text;
  while (text.size() < (1u << 20)) text += line;
  const std::vector<std::uint8_t> stream(text.begin(), text.end());
  for (auto _ : state) {
    corvel::CZQVMessageDispatcher d(0, 10000);
    std::uint16_t id = 0;
    std::vector<std::uint8_t> payload;
    // The sentence is 70 bytes long and 1024 is no multiple of that, so datagrams also cut
    // sentences in the middle.
    for (std::size_t i = 0; i < stream.size(); i += 1024) {
      d.Feed(std::span<const std::uint8_t>(stream.data() + i, std::min<std::size_t>(1024, stream.size() - i)),
             true);
      while (d.ExtractMessage(id, payload)) {
      }
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ExtractText)->Unit(benchmark::kMillisecond);

}  // namespace
