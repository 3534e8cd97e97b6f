// The modem sheet's windows: the UI cost of one progress notice while 200 parameters are
// exchanged (one notice per parameter, the worker's own time included), and appends of 100 bytes
// to the response window (1,000 and 10,000 of them: the time per append must not grow with the
// text already shown).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "offscreen_app.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "support/scripted_modem.h"
#include "tessanlib/modems/SimpleTerminalDlg.h"
#include "tessanlib/modems/ModemSettingsXchgDlg.h"

namespace {

constexpr int kParameters = 200;

void BM_ExchangeProgressNotice(benchmark::State& state) {
  bench::OffscreenApp();
  auto scripted = std::make_shared<ferrox::test::ScriptedModem>(L"Radiant", L"RX-450");
  auto set = std::make_shared<corvel::CPropertySet>();
  for (int i = 0; i < kParameters; ++i) {
    set->Add(std::make_shared<corvel::CProperty>(pellard::ustring::format(L"P%d", i), 0, pellard::VT_I4, 0, 0,
                                                 pellard::Variant(i)));
  }
  scripted->parameters = set;
  scripted->progressSteps.clear();
  for (int i = 1; i <= kParameters; ++i) scripted->progressSteps.push_back(i * 100 / kParameters);
  std::shared_ptr<corvel::IModem> modem = scripted;
  std::shared_ptr<corvel::IPropertySet> target;
  for (auto _ : state) {
    CModemSettingsXchgDlg dlg(nullptr, &modem, &target, false);
    if (dlg.DoModal() != 1) state.SkipWithError("the read did not complete");
  }
  state.counters["us_per_notice"] = benchmark::Counter(static_cast<double>(state.iterations()) * kParameters / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExchangeProgressNotice)->Unit(benchmark::kMillisecond);

void BM_ResponseWindowAppends(benchmark::State& state) {
  bench::OffscreenApp();
  const std::wstring chunk = std::wstring(98, L'A') + L"\r\n";
  const auto appends = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CSimpleTerminalDlg dlg;
    dlg.CreateOver(nullptr);
    for (int i = 0; i < appends; ++i) dlg.AppendText(chunk);
    dlg.OnCancel();
  }
  state.counters["us_per_append"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * appends / 1e6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResponseWindowAppends)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
