// The explorer's files page worker against the simulated receiver with four drives over a
// pseudo-terminal at 115200 baud, on the real clock: one poll (drives, current drive, file system
// state) with the commands it costs; and the drive panes' cache reads while polls refill the cache.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "corvel/IFirmwareCache.h"
#include "paced_sim_rig.h"
#include "simulator/lib/paramtree.h"
#include "tessanlib/explorer/ExplorerFilesPoller.h"

namespace {

// The commands the simulated receiver got (the end markers of replies in pieces left out).
std::size_t CommandsGot(const ferrox::sim::CSimReceiver& sim) {
  std::size_t n = 0;
  for (const auto& entry : sim.GetLog()) n += entry.tag.rfind("etx?", 0) != 0;
  return n;
}

struct ExplorerRig : ferrox::bench::PtySimRig {
  ExplorerRig()
      : PtySimRig([](ferrox::sim::CSimReceiver& sim) {
          sim.LoadTree(ferrox::sim::CParamTree::DataFile("profiles/explorer.xml"));
        }) {
    receiver->EnableCache(true);
  }
  struct Lock : pellard::CMultiThreadObject<pellard::CCriticalSection> {} lock;
  EXPLORER_FILES_STATE state;
};

void BM_FilesPagePoll(benchmark::State& st) {
  ExplorerRig rig;
  corvel::CZqvReceiverMate mate(rig.receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  CExplorerFilesPoller poller(rig.receiver, rig.lock, rig.state, [](CExplorerFilesPoller::ENotice) {});
  poller.Setup(mate);
  poller.Poll(mate);  // the first poll also lists
  const std::size_t before = CommandsGot(rig.sim);
  std::size_t polls = 0;
  for (auto _ : st) {
    poller.Poll(mate);
    ++polls;
  }
  st.counters["commands_per_poll"] = double(CommandsGot(rig.sim) - before) / double(polls ? polls : 1);
}
BENCHMARK(BM_FilesPagePoll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrivePaneCacheReads(benchmark::State& st) {
  ExplorerRig rig;
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    corvel::CZqvReceiverMate mate(rig.receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
    CExplorerFilesPoller poller(rig.receiver, rig.lock, rig.state, [](CExplorerFilesPoller::ENotice) {});
    poller.Setup(mate);
    while (!stop) poller.Poll(mate);
  });
  corvel::IFirmwareCache* cache = rig.receiver->GetFirmwareCache();
  const wchar_t* paths[] = {L"/par/dev/blk/a/size", L"/par/dev/blk/b/free", L"/dev/blk/c&block_size",
                            L"/dev/blk/d&blocks", L"/par/dev/blk/cur/act"};
  std::size_t found = 0;
  for (auto _ : st) {
    for (const wchar_t* path : paths) found += cache->GetRawParameterValue(path).has_value();
  }
  stop = true;
  worker.join();
  st.SetItemsProcessed(std::int64_t(st.iterations()) * std::int64_t(std::size(paths)));
  st.counters["found"] = double(found);
}
BENCHMARK(BM_DrivePaneCacheReads)->UseRealTime();

}  // namespace
