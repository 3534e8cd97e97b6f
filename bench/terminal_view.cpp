// The terminal's view formatter: 10 MB in batches of 1.2 KB, 12 KB and 100 KB to the text view and
// the hex view (8 and 32 bytes per row). Counters: time per batch, the view's length and the
// history's size at the end (both bounded however much arrives).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "corvelui/TerminalView.h"

namespace {

constexpr std::size_t kTotal = 10u * 1024 * 1024;

std::vector<std::uint8_t> Batch(std::size_t n) {
  std::vector<std::uint8_t> b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i % 61 == 60 ? '\n' : 'A' + i % 26);
  return b;
}

// args: batch bytes, 0 text / n bytes per hex row
void BM_TerminalView(benchmark::State& state) {
  const auto batch = Batch(static_cast<std::size_t>(state.range(0)));
  const int row = static_cast<int>(state.range(1));
  std::size_t batches = 0, viewLength = 0, history = 0;
  for (auto _ : state) {
    CTerminalView view(row != 0, row == 0 ? 8 : row);
    std::wstring shown;
    for (std::size_t sent = 0; sent < kTotal; sent += batch.size()) {
      ApplyViewEdit(shown, view.Append(batch));
      ++batches;
    }
    viewLength = shown.size();
    history = view.History().size();
    benchmark::DoNotOptimize(shown.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
  state.counters["ms_per_batch"] = benchmark::Counter(static_cast<double>(batches) / 1000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["view_chars"] = static_cast<double>(viewLength);
  state.counters["history_bytes"] = static_cast<double>(history);
}

void Args(benchmark::internal::Benchmark* b) {
  for (const int size : {1200, 12 * 1024, 100 * 1024}) {
    for (const int row : {0, 8, 32}) b->Args({size, row});
  }
  b->ArgNames({"batch", "hex_row"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_TerminalView)->Apply(Args);

}  // namespace
