// A driver template installed into slot com/a of the simulated receiver over a pseudo-terminal, on
// the real clock: ten 4 KB scripts with and without the receiver's pause after each file, and
// with 50 receiver variables. The latency argument makes the receiver's commands answer late.
#include <benchmark/benchmark.h>

#include <string>

#include "paced_sim_rig.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"
#include "tessanlib/ports/driver/DriverIncompleteException.h"

namespace {

using tessanlib::CTPLFile;

constexpr int kFiles = 10;
constexpr std::size_t kFileBytes = 4096;

std::string Template(int variables) {
  std::string xml = "<templates-list><template name=\"B\"><version>1</version><id>/dev/ser/a;B</id><vars-list>";
  for (int i = 0; i < variables; ++i) {
    xml += "<var name=\"v" + std::to_string(i) + "\" default=\"" + std::to_string(i) + "\"><uvar>" +
           std::to_string(i) + "</uvar></var>";
  }
  xml += "</vars-list><scripts-list>";
  for (int i = 0; i < kFiles; ++i) {
    xml += "<script name=\"s" + std::to_string(i) + "\">" + std::string(kFileBytes, 'a' + i) + "</script>";
  }
  return xml + "</scripts-list></template></templates-list>";
}

// Arguments: whether the receiver's pause runs, the receiver's reply delay (ms), the variables.
void BM_InstallDriver(benchmark::State& state) {
  ferrox::bench::PtySimRig rig([](ferrox::sim::CSimReceiver& sim) {
    sim.SetValue(L"/par/com/a/cur/state", L"stopped");
  });
  // The receiver's commands answer late; its block transfers keep their own pace.
  if (state.range(1) != 0) {
    ferrox::sim::Fault late;
    late.kind = ferrox::sim::Fault::Kind::Delay;
    late.path = L"/par";
    late.delayMs = static_cast<unsigned>(state.range(1));
    rig.sim.AddFault(late);
  }
  CTPLFile file(0);
  file.LoadBytes(Template(static_cast<int>(state.range(2))));
  std::vector<CTPLFile::TEMPLATE_INFO> list;
  file.GetTemplates(list);
  file.SelectTemplate(list[0].node, 0, 0, 0);
  pellard::CEvent cancel;
  const tessanlib::CTPLUploadTarget target(rig.receiver, &cancel);
  const tessanlib::DriverUploadPause noPause = [](std::uint32_t, pellard::CEvent*) { return false; };
  for (auto _ : state) {
    try {
      const bool done = tessanlib::InstallDriverTemplate(
          target, file, [](unsigned, int, int) {}, state.range(0) ? tessanlib::DriverUploadPause{} : noPause);
      if (!done) state.SkipWithError("installation cancelled");
    } catch (const tessanlib::CDriverIncompleteException& e) {
      state.SkipWithError(e.GetCause().what());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFiles * kFileBytes));
}
BENCHMARK(BM_InstallDriver)
    ->ArgNames({"pause", "latency_ms", "variables"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 0, 50})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
