// The settings dictionary: loading and copying the shipped file and a file of 2,000 Variables
// made by repetition, the wildcard match at its worst, and choosing the receiver form of every
// Variable of the shipped file against the simulated receiver over TCP and over a 115200 pty
// (commands sent and wall time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "paced_sim_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/Variable.h"

namespace {

const std::string kShipped = std::string(FERROX_SHIPPED_DATA_DIR) + "/MIVO2JSON.xml";

// 20 Objects of 100 ports each, one Variable per port: 2,000 Variables.
std::string GeneratedFile() {
  const std::string path = (std::filesystem::temp_directory_path() / "ferrox-bench-mivo2json.xml").string();
  std::ofstream out(path, std::ios::binary);
  out << "<Objects><Object Name=\"Receiver\">";
  for (int area = 0; area < 20; ++area) {
    out << "<Object Name=\"area" << area << "\"><Object Name=\"port#\" For=\"#:1,100\">"
        << "<Variable Name=\"rate\" Type=\"integer\"><MIVO Parameter=\"dev/a" << area
        << "/#/rate\" GNSSFirmwareVersions=\"1.0-9.9\" ReceiverModels=\"ARVEX_Q*\"/></Variable></Object></Object>";
  }
  out << "</Object></Objects>";
  return path;
}

void Load(benchmark::State& state, const std::string& path) {
  MIVO2JSON::Dictionary d;
  for (auto _ : state) {
    pellard::ustring error;
    benchmark::DoNotOptimize(d.Load(pellard::ustring::fromUtf8(path), error));
  }
  state.counters["variables"] = double(d.GetRoot()->CountVariables());
}

void Copy(benchmark::State& state, const std::string& path) {
  MIVO2JSON::Dictionary d;
  pellard::ustring error;
  d.Load(pellard::ustring::fromUtf8(path), error);
  for (auto _ : state) benchmark::DoNotOptimize(d.CopySubtree("/Receiver"));
  state.counters["variables"] = double(d.GetRoot()->CountVariables());
}

void LoadShipped(benchmark::State& state) { Load(state, kShipped); }
void LoadGenerated(benchmark::State& state) { Load(state, GeneratedFile()); }
void CopyShipped(benchmark::State& state) { Copy(state, kShipped); }
void CopyGenerated(benchmark::State& state) { Copy(state, GeneratedFile()); }
BENCHMARK(LoadShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadGenerated)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyGenerated)->Unit(benchmark::kMillisecond);

// 20 stars before a letter the text never holds: a backtracking matcher tries every split.
void WildcardTwentyStars(benchmark::State& state) {
  std::string pattern;
  for (int i = 0; i < 20; ++i) pattern += "*a";
  pattern += "*z";
  const std::string text(64, 'a');
  for (auto _ : state) benchmark::DoNotOptimize(MIVO2JSON::WildcardCompare(text, pattern));
}
BENCHMARK(WildcardTwentyStars)->Unit(benchmark::kMicrosecond);

// Every Variable of the shipped "/Receiver" once, with a fresh accessor (the identity and the
// cache empty) per iteration.
void FindAll(benchmark::State& state, const std::shared_ptr<corvel::IReceiver>& receiver,
             ferrox::sim::CSimReceiver& sim) {
  MIVO2JSON::Dictionary d;
  pellard::ustring error;
  d.Load(pellard::ustring::fromUtf8(kShipped), error);
  const auto tree = d.CopySubtree("/Receiver");
  std::vector<std::shared_ptr<MIVO2JSON::Variable>> variables;
  std::function<void(const std::shared_ptr<MIVO2JSON::Object>&)> collect = [&](const auto& o) {
    for (const auto& child : o->GetChildren()) {
      if (auto sub = std::dynamic_pointer_cast<MIVO2JSON::Object>(child)) collect(sub);
      if (auto v = std::dynamic_pointer_cast<MIVO2JSON::Variable>(child)) variables.push_back(v);
    }
  };
  collect(tree);
  std::size_t sent = 0;
  std::size_t distinct = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    sim.ClearLog();
    CZqvReceiverAccessor accessor(receiver);
    found = 0;
    for (const auto& v : variables) {
      MIVO2JSON::MivoCommand chosen;
      found += v->FindCommand(accessor, chosen) ? 1 : 0;
    }
    // The end markers of replies in pieces are no commands.
    sent = 0;
    std::set<std::wstring> listed;
    for (const auto& record : sim.GetLog()) {
      if (record.tag.rfind("etx?", 0) == 0) continue;
      ++sent;
      if (record.text.rfind(L"list,", 0) == 0) listed.insert(record.text);
    }
    distinct = listed.size();
  }
  // The identity's three prints and each path listed once: no Variable of the default tree shares
  // a Parameter the receiver has with another.
  if (sent != 3 + distinct) state.SkipWithError("a path was asked more than once");
  state.counters["variables"] = double(variables.size());
  state.counters["found"] = double(found);
  state.counters["commands"] = double(sent);
  state.counters["distinct_lists"] = double(distinct);
}

void FindCommandTcp(benchmark::State& state) {
  ferrox::bench::TcpSimRig rig;
  FindAll(state, rig.receiver, rig.sim);
}
BENCHMARK(FindCommandTcp)->Unit(benchmark::kMillisecond)->Iterations(5);

void FindCommandPty115200(benchmark::State& state) {
  ferrox::bench::PtySimRig rig;
  FindAll(state, rig.receiver, rig.sim);
}
BENCHMARK(FindCommandPty115200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
