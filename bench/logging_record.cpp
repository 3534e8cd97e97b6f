// Recording the receiver's stream as the real-time logging page does: the simulated receiver
// behind a real receiver over a pty set to 921600 baud sends frames with command replies among
// them; a raw listener of the page's capacity on a session of its own takes the bytes and each
// batch goes through the recorder (replies filtered) into a file. Counters: "bytes_per_second"
// sustained throughput of the recorded stream, "bytes_lost" what the file misses of what was sent
// (must be 0), "batch_us" the time to move and write one batch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "corvel/IRawListener.h"
#include "pellard/variant.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/frames.h"
#include "support_sim/pty_rig.h"
#include "tavrin/wyn/recorder.h"

namespace {

constexpr unsigned kCapacity = 4u << 20;  // the logging page's listener
constexpr int kFrames = 2000;

void BM_RecordAt921600(benchmark::State& state) {
  ferrox::test::PtyRig rig;
  {
    auto settings = rig.port->GetSettings();
    settings->SetValueById(L"BaudRate", pellard::Variant(std::uint32_t{921600}));
    rig.port->SetSettings(settings);
  }
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "ferrox-bench-record.zqv";
  std::string frame = ferrox::sim::Frame("RD", std::string(200, 'x'));
  double batchSeconds = 0;
  std::int64_t batches = 0, lost = 0, recorded = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto recorder = corvel::IZQVFileRecorder::CreateInstance();
    recorder->Create(file.wstring().c_str());
    auto listener = corvel::IRawListener::CreateInstance(kCapacity);
    auto session = rig.receiver->CreateSession({});
    session->AddListener(listener);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t sent = 0;
    auto drain = [&] {
      if (listener->Read(nullptr, 0) <= 0) return;
      const auto t0 = std::chrono::steady_clock::now();
      std::deque<std::uint8_t> bytes;
      listener->GetData(bytes);
      recorder->Feed(bytes, true);
      recorder->Flush(false);
      batchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      ++batches;
    };
    for (int i = 0; i < kFrames; ++i) {
      rig.sim.EmitRaw(frame);
      sent += static_cast<std::int64_t>(frame.size());
      // A command now and then: its reply travels in the same stream and must not be recorded.
      if (i % 100 == 0) rig.mate->GetOutputElevationMask(corvel::zqv::CUR_TERM);
      if (i % 20 == 0) drain();
    }
    // The reply to a last command comes after every frame: all of them are in the listener then.
    rig.mate->GetOutputElevationMask(corvel::zqv::CUR_TERM);
    drain();
    session->RemoveListener(listener);
    recorder->Close();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file));
    recorded += size;
    lost += sent - size;
  }
  std::filesystem::remove(file);
  state.counters["bytes_per_second"] = seconds > 0 ? double(recorded) / seconds : 0;
  state.counters["bytes_lost"] = double(lost);
  state.counters["batch_us"] = batches ? batchSeconds * 1e6 / double(batches) : 0;
}
BENCHMARK(BM_RecordAt921600)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
