// The receiver information list against the simulated full receiver, on the real clock: one pass
// of the worker (reader, item table, receiver id, every row once) at 115200 baud over a
// pseudo-terminal and at 9600 baud over the paced in-memory pair, with the commands a pass costs;
// and how long a stop takes while a reply is held back by 17 s.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "paced_sim_rig.h"
#include "simulator/lib/infotrees.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "tessanlib/receiver/ReceiverInfoWorker.h"

namespace {

// Ends the worker when its first pass is done; counts the rows handed over.
class FirstPassSink : public IReceiverInfoSink {
 public:
  explicit FirstPassSink(pellard::CEvent& stop) : m_stop(stop) {}
  void PostItem(const CReceiverInfoItem&, bool) override { ++rows; }
  void SetFileName(const pellard::ustring&) override {}
  void PassDone(unsigned) override { m_stop.Set(); }
  void Failed(const pellard::CStdException&) override {
    failed = true;
    m_stop.Set();
  }
  std::size_t rows = 0;
  bool failed = false;

 private:
  pellard::CEvent& m_stop;
};

struct PtyRig : ferrox::bench::PtySimRig {
  PtyRig()
      : PtySimRig([](ferrox::sim::CSimReceiver& sim) {
          ferrox::sim::LoadInfoTree(sim, ferrox::sim::InfoTree::Full);
        }) {}
};

struct PacedRig : ferrox::bench::PacedSimRig {
  PacedRig() : PacedSimRig(9600) {
    ferrox::sim::LoadInfoTree(sim, ferrox::sim::InfoTree::Full);
    sim.SetValue(L"/par/dev/ser/a/rate", L"9600");
  }
};

template <class Rig>
void BM_InfoFirstPass(benchmark::State& state) {
  Rig rig;
  std::atomic<std::size_t> commands{0};
  rig.sim.SetLogLimit(0);
  rig.sim.SetObserver([&](const ferrox::sim::CommandRecord&) { ++commands; });
  std::size_t rows = 0;
  for (auto _ : state) {
    pellard::CEvent stop;
    FirstPassSink sink(stop);
    CReceiverInfoWorker(rig.receiver, stop, sink).Run();
    if (sink.failed) {
      state.SkipWithError("the worker failed");
      break;
    }
    rows = sink.rows;
  }
  rig.sim.SetObserver({});
  state.counters["commands_per_pass"] =
      benchmark::Counter(static_cast<double>(commands.load()) / static_cast<double>(state.iterations()));
  state.counters["rows_per_pass"] = benchmark::Counter(static_cast<double>(rows));
}
BENCHMARK_TEMPLATE(BM_InfoFirstPass, PtyRig)
    ->Name("BM_InfoFirstPass/pty_115200")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_InfoFirstPass, PacedRig)
    ->Name("BM_InfoFirstPass/paced_9600")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// From the stop to the worker's end while the receiver holds a reply back for 17 s.
void BM_InfoCloseDuringSlowReply(benchmark::State& state) {
  PtyRig rig;
  ferrox::sim::Fault slow;
  slow.kind = ferrox::sim::Fault::Kind::Delay;
  slow.path = L"/par/rcv/uptime";
  slow.delayMs = 17000;
  rig.sim.AddFault(slow);
  for (auto _ : state) {
    pellard::CEvent stop;
    FirstPassSink sink(stop);
    std::thread worker([&] { CReceiverInfoWorker(rig.receiver, stop, sink).Run(); });
    rig.sim.WaitForHeld(1);
    const auto start = std::chrono::steady_clock::now();
    stop.Set();
    worker.join();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_InfoCloseDuringSlowReply)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
