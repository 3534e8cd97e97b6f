// The drive icon chosen for each of the receiver's four drives by a drive data file of 20
// entries, against the parameter cache the explorer's polls fill (the simulated receiver with four
// drives over a pseudo-terminal): most entries test a drive parameter and fail, the last ones
// decide, so one call walks nearly the whole file.
#include <benchmark/benchmark.h>

#include <string>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/paramtree.h"
#include "support/data_folder.h"
#include "tessanlib/explorer/DriveImageList.h"

namespace {

// 20 entries: 16 whose rules fail on every drive (a mask no id has, a receiver parameter the
// cache lacks), then those of the shipped file.
std::string TwentyEntries() {
  std::string xml = "<Drives>";
  for (int i = 0; i < 16; ++i) {
    xml += i % 2 ? R"(<Drive Icon="tessanlib:drive_card"><Rcv model="X)" + std::to_string(i) + R"(*"/></Drive>)"
                 : R"(<Drive Icon="tessanlib:drive_stick"><Blk id="USB)" + std::to_string(i) + R"(*" size="*"/></Drive>)";
  }
  xml += R"(<Drive Icon="tessanlib:drive_off"><Blk size="0"/></Drive>)";
  xml += R"(<Drive Icon="tessanlib:drive_memory"><Blk id="MEM*"/></Drive>)";
  xml += R"(<Drive Icon="tessanlib:drive_stick"><Blk id="USB*"/></Drive>)";
  xml += R"(<Drive Icon="tessanlib:drive_card"><Blk/></Drive>)";
  return xml + "</Drives>";
}

void BM_GetDriveImage(benchmark::State& st) {
  bench::OffscreenApp();
  ferrox::bench::PtySimRig rig([](ferrox::sim::CSimReceiver& sim) {
    sim.LoadTree(ferrox::sim::CParamTree::DataFile("profiles/explorer.xml"));
  });
  rig.receiver->EnableCache(true);
  corvel::CZqvReceiverMate mate(rig.receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
  mate.Execute(L"print,dev/blk:on", corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
  ferrox::test::DataFolder data;
  data.Write("Drives", TwentyEntries());
  CDriveImageList images(rig.receiver, 32, 32);
  const wchar_t letters[] = {L'a', L'b', L'c', L'd'};
  int sum = 0;
  for (auto _ : st) {
    for (const wchar_t letter : letters) sum += images.GetDriveImage(letter);
  }
  st.SetItemsProcessed(std::int64_t(st.iterations()) * std::int64_t(std::size(letters)));
  st.counters["images"] = double(images.GetImageCount());
  st.counters["image_sum"] = double(sum) / double(st.iterations() ? st.iterations() : 1);
}
BENCHMARK(BM_GetDriveImage);

}  // namespace
