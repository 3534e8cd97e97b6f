// Reading a satellite set reply of 256 items ("{0=y,1=n,...,255=y}"), as the satellites sheet does
// for each constellation page it opens.
#include <benchmark/benchmark.h>

#include "rcvlib/mate/mate.h"

namespace {

pellard::ustring Reply256() {
  pellard::ustring reply = L"{";
  for (int n = 0; n < 256; ++n) {
    if (n) reply += L",";
    reply += pellard::ustring::format(L"%d=%ls", n, n % 3 ? L"y" : L"n");
  }
  return reply + L"}";
}

void BM_ParseSatelliteSet256(benchmark::State& state) {
  const pellard::ustring reply = Reply256();
  corvel::CZqvReceiverMate::SatelliteSet set;
  for (auto _ : state) {
    const bool clean = corvel::CZqvReceiverMate::ParseSatelliteSet(reply, set);
    benchmark::DoNotOptimize(clean);
    benchmark::DoNotOptimize(set.data());
  }
  if (set.size() != 256) state.SkipWithError("the set lost items");
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_ParseSatelliteSet256);

}  // namespace
