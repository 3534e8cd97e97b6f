// Reading all 100 auto seed slots of a receiver whose slots are all used (9 commands each) and
// writing them to a point list file, as the point list's export does, against the simulated
// receiver over a pseudo-terminal at 115200 baud and over TCP on the loopback.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corvel/IReceiver.h"
#include "paced_sim_rig.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/commands/refpoints.h"
#include "tessanlib/positions/AutoSeedPointFile.h"
#include "tessanlib/positions/AutoSeedPointReader.h"

namespace {

void FillSlots(ferrox::sim::CSimReceiver& sim) {
  ferrox::sim::SeedReferencePoints(sim);
  for (int slot = 0; slot < ferrox::sim::kReferencePointSlots; ++slot) {
    wchar_t base[48];
    std::swprintf(base, 48, L"/par/ref/avg/list/pnts/%02d/", slot);
    const std::wstring b = base;
    sim.SetValue(b + L"name", L"\"P" + std::to_wstring(slot) + L"\"");
    sim.SetValue(b + L"id", std::to_wstring(slot));
    for (const wchar_t* leaf : {L"pos/geo", L"arp/geo"})
      sim.SetValue(b + leaf, L"{W84,N55d45m21.123456s,E037d37m4.000000s,150.000000}");
    for (const wchar_t* leaf : {L"pos/xyz", L"arp/xyz"}) sim.SetValue(b + leaf, L"{W84,2843121.1250,2203310.5000,5251890.2500}");
  }
}

void ReadAndExport(benchmark::State& state, const std::shared_ptr<corvel::IReceiver>& receiver) {
  corvel::CZqvReceiverMate mate(receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  const std::wstring path = (std::filesystem::temp_directory_path() / "ferrox-bench-points.xml").wstring();
  std::size_t points = 0;
  for (auto _ : state) {
    std::vector<tessanlib::positions::POINT_FILE_ENTRY> entries;
    for (int slot = 0; slot < tessanlib::positions::kPointSlots; ++slot) {
      tessanlib::positions::POINT_FILE_ENTRY e;
      if (tessanlib::positions::ReadFilePoint(mate, slot, e)) entries.push_back(e);
    }
    tessanlib::positions::WritePointFile(path, entries);
    points = entries.size();
  }
  std::filesystem::remove(std::filesystem::path(path));
  state.counters["points"] = double(points);
}

void ReadAndExportPty115200(benchmark::State& state) {
  ferrox::bench::PtySimRig rig(&FillSlots, 115200);
  ReadAndExport(state, rig.receiver);
}
BENCHMARK(ReadAndExportPty115200)->Unit(benchmark::kMillisecond)->Iterations(2);

void ReadAndExportTcp(benchmark::State& state) {
  ferrox::bench::TcpSimRig rig(&FillSlots);
  ReadAndExport(state, rig.receiver);
}
BENCHMARK(ReadAndExportTcp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
