// The kernel's reference data: how long each shipped data file takes to load into its registry,
// how long GetApplicableSets takes with 30 sets of 15 messages against the simulated receiver
// (and how many commands it sends), and how many Xyz2Geo conversions run per second.
//
// The data files are read from the source tree's data/ folder (FERROX_DATA_DIR is set to it).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "paced_sim_rig.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/countries.h"
#include "tessanlib/messagesets.h"
#include "tessanlib/omnistar.h"
#include "tessanlib/periphery.h"
#include "tessanlib/satellites.h"
#include "tessanlib/satellites_status.h"

namespace {

void UseShippedData() {
  ::setenv("FERROX_DATA_DIR", FERROX_SHIPPED_DATA_DIR, 1);
}

template <class Registry, class Touch>
void LoadFile(benchmark::State& state, Touch touch) {
  UseShippedData();
  for (auto _ : state) {
    Registry registry;
    touch(registry);
    benchmark::DoNotOptimize(registry);
  }
}

void BM_LoadPeriphery(benchmark::State& state) {
  LoadFile<CPeripheryRegistry>(state, [](CPeripheryRegistry&) {});
}
void BM_LoadSatellites(benchmark::State& state) {
  LoadFile<CSatellitesRegistry>(state, [](CSatellitesRegistry& r) {
    CSatellitesRegistry::Satellite s;
    r.Find(1, s);
  });
}
void BM_LoadNavigationStatus(benchmark::State& state) {
  LoadFile<CSatelliteNavigationStatusRegistry>(state, [](CSatelliteNavigationStatusRegistry& r) {
    CSatelliteNavigationStatusRegistry::Status s;
    r.Find(0, s);
  });
}
void BM_LoadOmniSTAR(benchmark::State& state) {
  LoadFile<COmniSTARRegistry>(state, [](COmniSTARRegistry& r) {
    COmniSTARRegistry::Satellite s;
    r.FindSatellite(0, corvel::zqv::OmniSymbolRate::RATE_2438, s);
  });
}
void BM_LoadMessageSets(benchmark::State& state) {
  LoadFile<CPredefinedMessageSets>(state, [](CPredefinedMessageSets&) {});
}
void BM_LoadCountries(benchmark::State& state) {
  LoadFile<CCountryCodeRegistry>(state, [](CCountryCodeRegistry&) {});
}
BENCHMARK(BM_LoadPeriphery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSatellites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadNavigationStatus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOmniSTAR)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMessageSets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCountries)->Unit(benchmark::kMicrosecond);

struct Rig : ferrox::bench::PacedSimRig {
  Rig() : PacedSimRig(0), mate(std::make_unique<corvel::CZqvReceiverMate>(receiver, 0, 5)) {}
  ~Rig() { mate.reset(); }
  std::unique_ptr<corvel::CZqvReceiverMate> mate;
};

// 30 sets of 15 messages, every set with one mandatory group of two names; a third of the
// messages are names the receiver does not have, and every fifth set's group is unmet.
std::string ThirtySets() {
  const wchar_t* known[] = {L"wyn/RT",     L"wyn/PG",     L"wyn/PO",     L"wyn/SV",     L"wyn/DP",
                            L"nmea/GGA",   L"nmea/RMC",   L"nmea/GSA",   L"nmea/GSV",   L"rtcm3/1006",
                            L"rtcm3/1074", L"rtcm3/1084", L"rtcm3/1094", L"rtcm3/1124", L"cmr/0"};
  std::string xml = "<PredefinedMessageSets>";
  for (int s = 0; s < 30; ++s) {
    xml += "<Set Name=\"Set " + std::to_string(s) + "\">";
    for (int m = 0; m < 15; ++m) {
      const bool inGroup = m < 2;
      const bool unknown = inGroup ? s % 5 == 4 : m % 3 == 2;
      const std::string name = unknown ? "none/" + std::to_string(s) + "_" + std::to_string(m)
                                       : pellard::ustring(known[(s + m) % 15]).toUtf8();
      xml += "<Message Name=\"" + name + "\"" + (inGroup ? " MandatoryGroup=\"1\"" : "") + "/>";
    }
    xml += "</Set>";
  }
  return xml + "</PredefinedMessageSets>";
}

// Cold: the receiver's parameter cache emptied before each call, so each known name is asked once
// per call (later asks of it come from the cache) and each unknown name every time it is asked.
// Warm: the cache kept, so after the first call only the unknown names reach the receiver.
void BM_ApplicableSets(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ferrox-bench-sets";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "PredefinedMessageSets.xml") << ThirtySets();
  ::setenv("FERROX_DATA_DIR", dir.c_str(), 1);
  const CPredefinedMessageSets catalog;
  Rig rig;
  std::size_t commands = 0, sets = 0, messages = 0;
  for (auto _ : state) {
    if (cold) rig.receiver->InvalidateCache(L"");
    rig.sim.ClearLog();
    const auto result = catalog.GetApplicableSets(*rig.mate);
    // The log also holds the end marker line of each listing; count the commands alone.
    for (const auto& record : rig.sim.GetLog()) commands += record.tag.rfind("etx?", 0) != 0;
    sets = result.size();
    messages = 0;
    for (const auto& set : result) messages += set.messages.size();
  }
  state.counters["commands"] =
      benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kAvgIterations);
  state.counters["sets"] = static_cast<double>(sets);
  state.counters["messages"] = static_cast<double>(messages);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ApplicableSets)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Xyz2Geo(benchmark::State& state) {
  const CEllipsoid wgs84;
  double x = 0, y = 0, z = 0;
  wgs84.Geo2Xyz(0.8, 0.3, 250.0, x, y, z);
  double lat = 0, lon = 0, h = 0;
  for (auto _ : state) {
    wgs84.Xyz2Geo(x, y, z, lat, lon, h);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(h);
    x += 1e-3;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Xyz2Geo);

}  // namespace
