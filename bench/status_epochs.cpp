// Epoch assembly of the status listener: one epoch of 120 satellites delivered message by
// message as the receiver's I/O thread does, the record built at the epoch end and pulled by the
// client. The "core_pct_at_20Hz" counter is the percentage of one core that 20 such epochs a second
// take (thread CPU time).
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "corvel/IStatusListener.h"
#include "simulator/lib/epochs/epoch_bodies.h"

namespace {

timespec ThreadCpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t;
}
double ThreadCpuSeconds(const timespec& since) {
  const timespec now = ThreadCpuNow();
  return static_cast<double>(now.tv_sec - since.tv_sec) +
         static_cast<double>(now.tv_nsec - since.tv_nsec) * 1e-9;
}

void RunEpochs(benchmark::State& state, unsigned forms) {
  ferrox::sim::EpochModel model = ferrox::sim::MakeSky(120);
  model.forms = forms;
  auto listener = corvel::IStatusListener::CreateInstance(10, 0.0, 0.0, 0.1, {});
  corvel::IStatusListener::STATUS status;
  std::size_t satellites = 0;
  // Two epochs of bodies built ahead, sent in turn, so the timed loop holds only the listener.
  const std::vector<ferrox::sim::Message> epochs[2] = {ferrox::sim::EpochMessages(model, 1000, 1),
                                                       ferrox::sim::EpochMessages(model, 1050, 2)};
  unsigned next = 0;
  const timespec start = ThreadCpuNow();
  for (auto _ : state) {
    for (const auto& [id, body] : epochs[next]) listener->OnMessage(id, body.data(), body.size());
    next ^= 1;
    if (!listener->GetNextStatus(status)) state.SkipWithError("no record");
    satellites = status.satellites.empty() ? 0 : status.satellites.begin()->second.size();
  }
  state.counters["satellites"] = static_cast<double>(satellites);
  state.counters["core_pct_at_20Hz"] =
      ThreadCpuSeconds(start) / static_cast<double>(state.iterations()) * 20 * 100;
}

void BM_StatusEpochClassic(benchmark::State& state) {
  RunEpochs(state, ferrox::sim::FORM_CLASSIC);
}
void BM_StatusEpochCompactRd(benchmark::State& state) {
  RunEpochs(state, ferrox::sim::FORM_RD);
}
void BM_StatusEpochClassicAndRs(benchmark::State& state) {
  RunEpochs(state, ferrox::sim::FORM_CLASSIC | ferrox::sim::FORM_RS);
}

BENCHMARK(BM_StatusEpochClassic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusEpochCompactRd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusEpochClassicAndRs)->Unit(benchmark::kMicrosecond);

}  // namespace
