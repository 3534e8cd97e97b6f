// Listing a message set of 100 messages as the message sets dialog's worker does (the listing,
// then one "print" per message), against the simulated receiver over a link paced at 115200 baud
// and over TCP on the loopback.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "corvel/IReceiver.h"
#include "paced_sim_rig.h"
#include "rcvlib/mate/mate.h"

namespace {

constexpr int kMessages = 100;

void AddSet(ferrox::sim::CSimReceiver& sim) {
  std::vector<ferrox::sim::CMessageSetStore::Message> content;
  for (int i = 0; i < kMessages; ++i) content.emplace_back(L"nmea/M" + std::to_wstring(i), L"{1.00,0.00,0,0x0}");
  sim.AddMessageSet(L"bench", content);
}

void ListSet(benchmark::State& state, const std::shared_ptr<corvel::IReceiver>& receiver) {
  corvel::CZqvReceiverMate mate(receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  std::size_t listed = 0;
  for (auto _ : state) {
    std::vector<pellard::ustring> names;
    mate.ListChildren(L"/msg/bench", names);
    for (const pellard::ustring& name : names) benchmark::DoNotOptimize(mate.GetMessageScheduleAt(L"/msg/bench/" + name));
    listed = names.size();
  }
  state.counters["messages"] = double(listed);
}

void ListSetPaced115200(benchmark::State& state) {
  ferrox::bench::PacedSimRig rig(115200);
  AddSet(rig.sim);
  ListSet(state, rig.receiver);
}
BENCHMARK(ListSetPaced115200)->Unit(benchmark::kMillisecond)->Iterations(5);

void ListSetTcp(benchmark::State& state) {
  ferrox::bench::TcpSimRig rig(&AddSet);
  ListSet(state, rig.receiver);
}
BENCHMARK(ListSetTcp)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
