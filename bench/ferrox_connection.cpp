// The program's connection in Receiver Managing against the simulated receiver: the time from
// Connect to the action list shown, over TCP (arg 0) and over a pty (arg 1), with the commands
// one connect sends; the commands that opening "Receiver Settings" sends the first time and the
// second time; and how long the watchdog takes to declare a receiver lost with the default
// time-outs, on a test clock (virtual milliseconds from the receiver's change to the loss), for a
// silent receiver (arg 0) and another receiver answering (arg 1).
#include <benchmark/benchmark.h>

// The rig first: the simulator's headers before Qt's.
#include "connected_program.h"

#include <pellard/store.h>

#include <QApplication>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "corvelui/ConnectDlg.h"
#include "ferrox/TessanApp.h"
#include "simulator/lib/faults.h"
#include "support/time_runner.h"
#include "support_sim/pty_rig.h"

namespace {

using Settings = CTessanGlobalSettings;

using bench::ConnectedProgram;

void BM_ConnectToActionList(benchmark::State& state) {
  ConnectedProgram program(state.range(0) != 0);
  std::size_t commands = 0;
  for (auto _ : state) {
    const std::size_t before = program.sim.LogSize();
    if (!program.Connection().Connect(true)) {
      state.SkipWithError("not connected");
      break;
    }
    state.PauseTiming();
    commands = program.sim.LogSize() - before;
    program.Connection().Disconnect(false);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["commands"] = static_cast<double>(commands);
  state.SetLabel(state.range(0) != 0 ? "pty" : "tcp");
}
BENCHMARK(BM_ConnectToActionList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenReceiverSettings(benchmark::State& state) {
  ConnectedProgram program(false);
  double first = 0, second = 0;
  for (auto _ : state) {
    state.PauseTiming();
    program.Connection().Connect(true);
    std::size_t before = program.sim.LogSize();
    state.ResumeTiming();
    program.Open(L"Receiver Settings");
    state.PauseTiming();
    first = static_cast<double>(program.sim.LogSize() - before);
    program.Open(L"Back");
    before = program.sim.LogSize();
    program.Open(L"Receiver Settings");
    second = static_cast<double>(program.sim.LogSize() - before);
    program.Connection().Disconnect(false);
    state.ResumeTiming();
  }
  state.counters["commands_first"] = first;
  state.counters["commands_second"] = second;
}
BENCHMARK(BM_OpenReceiverSettings)->Unit(benchmark::kMillisecond);

void BM_LossDetection(benchmark::State& state) {
  const bool otherReceiver = state.range(0) != 0;
  double virtualMs = 0;
  double replyTimeoutMs = 0;
  for (auto _ : state) {
    ferrox::test::PtyRig rig;
    pellard::CEvent stop;
    pellard::CCriticalSection lock;
    std::atomic<bool> lost{false};
    CConnectionWatchdog watchdog(stop, lock, [&] { lost = true; });
    watchdog.Start({Settings::ReceiverManaging, rig.receiver, nullptr, rig.mate->PrintRcvId()});
    if (otherReceiver) {
      rig.sim.SetValue(L"/par/rcv/id", L"\"SIM0000043\"");
    } else {
      ferrox::sim::Fault silent;
      silent.kind = ferrox::sim::Fault::Kind::Silence;
      silent.path = L"/par/rcv/id";
      rig.sim.AddFault(silent);
    }
    const std::uint64_t from = rig.clock->NowMs();
    {
      // An answering receiver's reply must not lose a race against time: then time moves only
      // while the watchdog waits for its period.
      ferrox::test::TimeRunner time(rig.clock.clock(), [&] { return !otherReceiver || watchdog.IsWaiting(); });
      while (!lost) std::this_thread::yield();
    }
    virtualMs = static_cast<double>(rig.clock->NowMs() - from);
    replyTimeoutMs = rig.mate->GetDefaultTimeout();
    watchdog.Stop();
  }
  state.counters["virtual_ms"] = virtualMs;
  state.counters["reply_timeout_ms"] = replyTimeoutMs;
  state.SetLabel(otherReceiver ? "another receiver" : "silent receiver");
}
BENCHMARK(BM_LossDetection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
