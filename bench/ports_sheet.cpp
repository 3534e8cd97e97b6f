// The receiver ports sheet against the simulated receiver over a pty at 115200 baud, on the real
// clock: the Serial tab and a TCP tab of 26 server ports and a client port filled, with the
// requests that costs, with no reply delay and with every reply 20 ms late; and the first
// activation of a port's general page, with its "list,/msg/..." probes of the message sets.
#include <benchmark/benchmark.h>

#include <QTimer>
#include <atomic>
#include <functional>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "simulator/lib/paramtree.h"
#include <stdlib.h>

#include "tessanlib/ports/ReceiverPortsPS.h"
#include "tessanlib/ports/UniversalPortPS.h"

namespace {

struct PtyRig : ferrox::bench::PtySimRig {
  explicit PtyRig(unsigned delayMs) {
    const std::string tree = ferrox::sim::CParamTree::DefaultFile();
    sim.LoadTree(tree.substr(0, tree.rfind('/')) + "/profiles/ports.xml");
    for (wchar_t letter = L'a'; letter <= L'z'; ++letter) {
      const std::wstring port = std::wstring(L"tcp/") + letter;
      sim.SetValue(L"/dev/" + port + L"/imode", L"cmd");
      sim.SetValue(L"/par/dev/" + port + L"/imode", L"cmd");
      sim.SetValue(L"/par/dev/" + port + L"/echo", L"/dev/null");
      sim.SetValue(L"/par/dev/" + port + L"/dup", L"/dev/null");
      sim.SetValue(L"/par/out/dev/" + port, L"{}");
      sim.SetValue(L"/par/net/" + port + L"/port", std::to_wstring(8000 + (letter - L'a')));
      sim.SetValue(L"/par/net/" + port + L"/noauth", L"off");
    }
    DelayEveryReply(delayMs);
    sim.SetLogLimit(0);
    sim.SetObserver([this](const ferrox::sim::CommandRecord& record) {
      ++commands;
      if (record.text.rfind(L"list,/msg/", 0) == 0) ++messageProbes;
    });
  }
  ~PtyRig() { sim.SetObserver({}); }
  std::atomic<std::size_t> commands{0};
  std::atomic<std::size_t> messageProbes{0};
};

// Shows the tab and calls done once its rows are there.
void FillTab(CReceiverPortsPS& sheet, CReceiverPorts_BasePP& tab, std::function<void()> done) {
  sheet.SetActivePage(&tab);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [&tab, done = std::move(done), poll] {
    if (tab.List().GetItemCount() > 0) {
      done();
      *poll = {};
    } else {
      QTimer::singleShot(1, [poll] { if (*poll) (*poll)(); });
    }
  };
  QTimer::singleShot(0, [poll] { (*poll)(); });
}

CReceiverPorts_BasePP* TabOf(CReceiverPortsPS& sheet, const wchar_t* title) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    auto* tab = dynamic_cast<CReceiverPorts_BasePP*>(sheet.GetPage(i));
    if (tab && tab->GetCaption() == title) return tab;
  }
  return nullptr;
}

void BM_PortsSheetFillTab(benchmark::State& state, const wchar_t* title) {
  bench::OffscreenApp();
  PtyRig rig(static_cast<unsigned>(state.range(0)));
  std::size_t before = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    before = rig.commands;
    CReceiverPortsPS sheet(rig.receiver, nullptr);
    QTimer::singleShot(0, [&] {
      CReceiverPorts_BasePP* tab = TabOf(sheet, title);
      if (!tab) {
        sheet.EndDialog(qwl::IDABORT);
        return;
      }
      FillTab(sheet, *tab, [&sheet, tab, &rows] {
        rows = static_cast<std::size_t>(tab->List().GetItemCount());
        sheet.EndDialog(qwl::IDCANCEL);
      });
    });
    if (sheet.DoModal() != qwl::IDCANCEL) {
      state.SkipWithError("the tab did not fill");
      break;
    }
  }
  state.counters["requests_per_run"] = benchmark::Counter(static_cast<double>(rig.commands - before));
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows));
}
BENCHMARK_CAPTURE(BM_PortsSheetFillTab, Serial, L"Serial")
    ->Arg(0)->Arg(20)->ArgName("reply_delay_ms")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PortsSheetFillTab, Tcp, L"TCP")
    ->Arg(0)->Arg(20)->ArgName("reply_delay_ms")->Unit(benchmark::kMillisecond);

// The general page reads on its first activation, as the sheet opens on it.
void BM_PortGeneralPageFirstActivation(benchmark::State& state) {
  bench::OffscreenApp();
  ::setenv("FERROX_DATA_DIR", FERROX_SHIPPED_DATA_DIR, 1);
  PtyRig rig(static_cast<unsigned>(state.range(0)));
  // The first run's: later runs find the listings in the receiver's parameter cache.
  std::size_t commands = 0;
  std::size_t probes = 0;
  bool first = true;
  for (auto _ : state) {
    const std::size_t before = rig.commands;
    const std::size_t probesBefore = rig.messageProbes;
    CUniversalPortPS sheet(rig.receiver, nullptr, 0, corvel::zqv::DEV_SER_B, false);
    QTimer::singleShot(0, [&] { sheet.EndDialog(qwl::IDCANCEL); });
    sheet.DoModal();
    if (first) {
      commands = rig.commands - before;
      probes = rig.messageProbes - probesBefore;
      first = false;
    }
  }
  state.counters["requests_per_run"] = benchmark::Counter(static_cast<double>(commands));
  state.counters["msg_list_probes"] = benchmark::Counter(static_cast<double>(probes));
}
BENCHMARK(BM_PortGeneralPageFirstActivation)->Arg(0)->Arg(20)->ArgName("reply_delay_ms")->Unit(benchmark::kMillisecond);

}  // namespace
