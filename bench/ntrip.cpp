// The NTRIP sheet's text work: the "Source Table" dialog's on a caster's table of 5,000 stream
// records, reading them into rows (country names, positions, flags made readable) and filling an
// offscreen list with them, its columns sized to fit (ms per table); and the description of a
// stream of 200 messages that the server pages show (µs).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "offscreen_app.h"
#include "qwl/listctrl.h"
#include "tessanlib/ntrip/NtripSourceTable.h"
#include "tessanlib/ntrip/StreamFormat.h"
#include "tessanlib/ntrip/Ntrip_Client_SelectMountpointDlg.h"

namespace {

constexpr int kRecords = 5000;

std::wstring Table() {
  ::setenv("FERROX_DATA_DIR", FERROX_SHIPPED_DATA_DIR, 1);
  std::wstring table = L"CAS;caster.example.org;2101;Bench;op;0;DEU;50.1;8.7;http://example.org\r\n";
  const wchar_t* countries[] = {L"DEU", L"FRA", L"AUT", L"XYZ"};
  for (int i = 0; i < kRecords; ++i) {
    table += L"STR;MP" + std::to_wstring(i) + L";Site " + std::to_wstring(i) + L";RTCM 3.2;1004(1),1077(1);" +
             std::to_wstring(i % 4) + L";GPS+GLO;NET;" + countries[i % 4] + L";" + std::to_wstring(45 + i % 10) +
             L".09;" + std::to_wstring(5 + i % 7) + L".66;" + std::to_wstring(i % 2) + L";0;gen;none;B;N;9600;misc\r\n";
  }
  return table + L"ENDSOURCETABLE\r\n";
}

void BM_NtripSourceTableParse(benchmark::State& state) {
  const std::wstring table = Table();
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto parsed = tessanlib::ntrip::ParseSourceTable(table);
    rows = parsed.size();
    benchmark::DoNotOptimize(parsed.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_NtripSourceTableParse)->Unit(benchmark::kMillisecond);

void BM_NtripSourceTableParseAndFill(benchmark::State& state) {
  const std::wstring table = Table();
  bench::ScreenHost host;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    qwl::ListCtrl list;
    host.Place(list, qwl::LVS_REPORT);
    for (std::size_t c = 0; c < tessanlib::ntrip::kSourceTableColumnCount; ++c) {
      list.InsertColumn(static_cast<int>(c), tessanlib::ntrip::kSourceTableColumns[c], qwl::LVCFMT_LEFT, 100);
    }
    state.ResumeTiming();
    CNtrip_Client_SelectMountpointDlg::FillList(list, table);
    rows = list.GetItemCount();
    state.PauseTiming();
    list.DestroyWindow();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_NtripSourceTableParseAndFill)->Unit(benchmark::kMillisecond);

void BM_NtripStreamFormatDescription(benchmark::State& state) {
  std::vector<corvel::zqv::MSG> messages;
  for (int i = 0; i < 200; ++i) {
    messages.emplace_back(L"rtcm3/" + std::to_wstring(1001 + i), corvel::zqv::MSG_SCHEDULE(i % 3 ? 1.0f : 0.5f, 0, 0, 0));
  }
  pellard::ustring text;
  for (auto _ : state) {
    GetStreamFormatDescription(messages, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_NtripStreamFormatDescription)->Unit(benchmark::kMicrosecond);

}  // namespace
