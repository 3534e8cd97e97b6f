// The receiver file list's sort of 5,000 files by each of its columns (name without regard to
// case, size, time), from the order a receiver lists them in; and a listing of those 5,000 files
// handed to the file view on the handheld's screen, as the page does after each listing.
#include <benchmark/benchmark.h>

#include <vector>

#include "offscreen_app.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerFilesView.h"

namespace {

std::vector<corvel::RECEIVER_FILE> Listing(std::size_t n) {
  std::vector<corvel::RECEIVER_FILE> files(n);
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    files[i].name = pellard::ustring::format(L"Site%05u_%c.zqv", unsigned(x % 100000), wchar_t(L'a' + i % 26));
    files[i].size = std::int64_t(x % 50'000'000);
    files[i].time.wYear = std::uint16_t(2020 + x % 7);
    files[i].time.wMonth = std::uint16_t(1 + x % 12);
    files[i].time.wDay = std::uint16_t(1 + x % 28);
    files[i].time.wHour = std::uint16_t(x % 24);
  }
  return files;
}

void BM_SortByColumn(benchmark::State& state) {
  const auto listing = Listing(5000);
  for (auto _ : state) {
    state.PauseTiming();
    auto entries = listing;
    state.ResumeTiming();
    CExplorerFilesView::Sort(entries, int(state.range(0)), true);
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetLabel(state.range(0) == 0 ? "name" : state.range(0) == 1 ? "size" : "time");
}
BENCHMARK(BM_SortByColumn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ListingIntoTheView(benchmark::State& state) {
  bench::ScreenHost host;
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  CExplorerFilesView view;
  if (!view.Create(nullptr, nullptr, qwl::WS_CHILD | qwl::WS_VISIBLE, qwl::RECT{0, 0, 240, 320}, &host.window, 1,
                   nullptr)) {
    state.SkipWithError("the view was not created");
    return;
  }
  view.OnInitialUpdate();
  const auto listing = Listing(5000);
  const auto empty = std::vector<corvel::RECEIVER_FILE>{};
  for (auto _ : state) {
    // An empty listing between two keeps every pass a whole refill, not an unchanged list.
    state.PauseTiming();
    view.UpdateList(false, true, L"", {}, empty);
    state.ResumeTiming();
    view.UpdateList(false, true, L"", {}, listing);
  }
  state.counters["rows"] = double(view.List().GetItemCount());
  view.DestroyWindow();
}
BENCHMARK(BM_ListingIntoTheView)->Unit(benchmark::kMillisecond);

}  // namespace
