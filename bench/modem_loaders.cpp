// Upload time of the modem firmware loaders against their simulated devices over a pty at the
// line rate the loader runs (115200; the Satel loader 38400 after its switch): a 256 KiB CC2541
// image, a 64 KiB Soren image by XMODEM, a 128 KiB Satel image. Counters: seconds per upload and the share of the time the bytes
// take on a real line at that rate (10 bits a byte); a share under 1 means the pty is faster than
// a real line, and what the loader adds shows as the difference from the other loaders.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corvel/IPortAddr.h"
#include "support_sim/test_radio.h"
#include "pellard/file.h"
#include "pellard/wait.h"
#include "sendrel/loaders/cc2541firmwareloader.h"
#include "sendrel/loaders/satelfirmwareloader.h"
#include "sendrel/loaders/sorenfirmwareloader.h"
#include "simulator/lib/modems/simbootloader.h"
#include "simulator/lib/modems/simsatelradio.h"
#include "simulator/lib/modems/arwest/simarwestradio.h"

namespace {

using ferrox::test::TestRadio;

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
  return bytes;
}

// Runs one upload to its end; the seconds it took, or a negative value when it failed.
template <class Loader, class Peer>
double Upload(Peer& peer, const std::vector<std::uint8_t>& file) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("ferrox-bench-loader-" + std::to_string(::getpid()) + ".bin")).string();
  pellard::CFile::WriteReplacing(pellard::ustring::fromUtf8(path), file);
  auto port = corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(peer.SlavePath())));
  port->Open();
  auto radio = std::make_shared<TestRadio>(TestRadio::Info());
  radio->Attach(port, nullptr, nullptr);
  auto loader = corvel::CModemFirmwareLoader::Share(
      std::make_shared<Loader>(radio, pellard::ustring::fromUtf8(path).c_str()));
  auto ended = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  loader->Subscribe(ended, corvel::IFirmwareLoader::EVENT_THREAD_ENDED);
  const auto start = std::chrono::steady_clock::now();
  loader->Start();
  pellard::WaitFor(*ended, 600000);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  loader->Stop();
  bool failed = false;
  try {
    loader->RethrowError();
  } catch (...) {
    failed = true;
  }
  loader->Unsubscribe(ended, 0);
  loader.reset();
  radio.reset();
  port->Close();
  std::filesystem::remove(path);
  return failed ? -1.0 : seconds;
}

void Report(benchmark::State& state, double seconds, std::size_t bytes, unsigned rate) {
  if (seconds < 0) {
    state.SkipWithError("the upload failed");
    return;
  }
  const double lineSeconds = static_cast<double>(bytes) * 10.0 / rate;
  state.counters["seconds"] = seconds;
  state.counters["line_share"] = lineSeconds / seconds;
  state.SetIterationTime(seconds);
}

void Cc2541Upload(benchmark::State& state) {
  const auto image = Pattern(256 * 1024);
  for (auto _ : state) {
    ferrox::sim::CSimBootLoader peer;
    Report(state, Upload<corvel::CCC2541FirmwareLoader>(peer, image), image.size(), 115200);
  }
}

void SorenUpload(benchmark::State& state) {
  const auto image = Pattern(64 * 1024);
  ferrox::sim::CSimArWestRadio::Options options;
  options.commandMode = true;
  options.timeline = {{0, "@00"}};
  for (auto _ : state) {
    ferrox::sim::CSimArWestRadio peer(options);
    // On the line: 132 bytes a packet for 128 image bytes.
    Report(state, Upload<corvel::CSorenFirmwareLoader>(peer, image), image.size() / 128 * 132, 115200);
  }
}

void SatelUpload(benchmark::State& state) {
  auto file = Pattern(128 * 1024 / 132 * 132);
  const std::uint16_t crc = corvel::CSatelFirmwareLoader::Crc(file.data(), file.size());
  file.push_back(static_cast<std::uint8_t>(crc >> 8));
  file.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  for (auto _ : state) {
    ferrox::sim::CSimSatelRadio peer;
    Report(state, Upload<corvel::CSatelFirmwareLoader>(peer, file), file.size(), 38400);
  }
}

}  // namespace

BENCHMARK(Cc2541Upload)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(SorenUpload)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(SatelUpload)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
