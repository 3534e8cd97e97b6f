// Every action of the program on the default simulated receiver: the time from activating the
// row in the device-action view to its window's first content, over TCP on the loopback (arg 0)
// and over a pty held to 115200 baud (arg 1), on the real clock. First content: the window runs
// and the reply to the last command it sends for the first time is in, with no new command for
// kQuietMs after it (not counted; the window's posted work is done within it). Commands it
// repeats are polls, not content. A row the receiver does
// not offer is skipped with that word. At the end the slowest three of each link are named.
#include <benchmark/benchmark.h>

// The rig first: the simulator's headers before Qt's.
#include "connected_program.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ferrox/ActionTable.h"
#include "qwl/messages.h"
#include "qwl/msgbox.h"
#include "qwl/services.h"
#include "qwl/modal.h"
#include "qwl/sheet.h"
#include "qwl/dialog.h"
#include "tavrin/receiver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kQuietMs = std::chrono::milliseconds(150);
constexpr auto kBound = std::chrono::seconds(30);
constexpr unsigned kBaud = 115200;

const char* LinkName(bool pty) { return pty ? "pty 115200" : "tcp"; }

// The figures of the runs, per link and row, for the summary.
std::map<std::string, std::map<std::string, double>>& Figures() {
  static std::map<std::string, std::map<std::string, double>> figures;
  return figures;
}

// Names the slowest three of each link once the benchmarks have run.
struct Summary {
  Summary() { Figures(); }  // made first, so it outlives the summary
  ~Summary() {
    for (const auto& [link, rows] : Figures()) {
      std::vector<std::pair<double, std::string>> order;
      for (const auto& [row, ms] : rows) order.emplace_back(ms, row);
      std::sort(order.rbegin(), order.rend());
      std::printf("slowest to first content over %s:", link.c_str());
      for (std::size_t i = 0; i < std::min<std::size_t>(3, order.size()); ++i)
        std::printf("%s %s %.0f ms", i ? "," : "", order[i].second.c_str(), order[i].first);
      std::printf("\n");
    }
    std::fflush(stdout);
  }
} g_summary;

// Boxes answered at once and counted: a window that reports an error shows in the figures.
struct CountedBoxes final : qwl::MessageBoxService {
  int Show(const qwl::MessageBoxRequest&) override {
    ++shown;
    return qwl::IDOK;
  }
  int shown = 0;
};

bool Offered(CTessanView& view, const wchar_t* text) {
  const auto entries = ferrox::testing::Entries(view);
  return std::find(entries.begin(), entries.end(), text) != entries.end();
}

void EndWindow(qwl::Window& window) {
  if (auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window)) {
    sheet->EndDialog(qwl::IDCANCEL);
  } else if (auto* dialog = dynamic_cast<qwl::Dialog*>(&window)) {
    dialog->EndDialog(qwl::IDCANCEL);
  } else {
    for (qwl::ModalLoop* loop : qwl::ModalLoop::Stack())
      if (loop->Owner() == &window) loop->End(qwl::IDCANCEL);
  }
}

void BM_ActionToFirstContent(benchmark::State& state) {
  const bool pty = state.range(0) != 0;
  const ferrox::ActionRow& row = ferrox::ActionRows()[std::size_t(state.range(1))];
  const std::string name = pellard::ustring(row.text).toUtf8();
  state.SetLabel(name + " / " + LinkName(pty));
  // The program's data files as shipped (the settings wizards read their dictionary there).
  ::setenv("FERROX_DATA_DIR", FERROX_SHIPPED_DATA_DIR, 1);
  auto boxes = std::make_shared<CountedBoxes>();
  const qwl::ScopedService<qwl::MessageBoxService> boxSlot(boxes);
  bench::ConnectedProgram program(pty, pty ? kBaud : 0);
  if (!program.Connection().Connect(true)) {
    state.SkipWithError("not connected");
    return;
  }
  const bool top = Offered(program.View(), row.text);
  bool setting = false;
  if (!top && program.Open(L"Receiver Settings")) {
    setting = Offered(program.View(), row.text);
    program.Open(L"Back");
  }
  if (!top && !setting) {
    state.SkipWithError("not offered");
    return;
  }
  auto* zqv = dynamic_cast<corvel::CZqvReceiver*>(program.Connection().Receiver().get());
  const auto awaits = [&] { return zqv && zqv->GetSessionManager().MsToNextTimeout() != pellard::kNeverMs; };
  double lastMs = 0;
  double upMs = 0;  // until the window is up, before its content
  bool quietless = false;  // the window kept the line or its queue busy to the bound
  std::size_t commands = 0;
  // The bytes each way on the pty until the first content, and the time the line needs for them.
  const auto bytes = [&] {
    return program.ptyLink
               ? std::pair(program.ptyLink->BytesToReceiver(), program.ptyLink->BytesFromReceiver())
               : std::pair<std::size_t, std::size_t>(0, 0);
  };
  std::pair<std::size_t, std::size_t> lineBytes;
  for (auto _ : state) {
    if (setting) program.Open(L"Receiver Settings");
    Clock::time_point start, content, up;
    std::pair<std::size_t, std::size_t> atStart, atContent;
    bool ran = false;
    const std::size_t before = program.sim.LogSize();
    // Commands the window sends for the first time in this run, as they arrive: a poll that
    // repeats one is no new content.
    std::mutex seenMutex;
    std::set<std::wstring> seen;
    std::optional<Clock::time_point> newCommand;
    program.sim.SetObserver([&](const ferrox::sim::CommandRecord& c) {
      std::lock_guard<std::mutex> lock(seenMutex);
      if (seen.insert(c.text).second) newCommand = Clock::now();
    });
    qwl::SetModalHook([&](qwl::Window& w) {
      if (ran) return;  // a box or a dialog the window opens itself
      ran = true;
      up = content = Clock::now();
      atContent = bytes();
      // First content: the reply to the last new command is in (the reply's posted work is done
      // within the quiet time that follows), and no new command for kQuietMs.
      auto quiet = Clock::now();
      bool replyDue = false;
      while (Clock::now() - quiet < kQuietMs || replyDue) {
        if (Clock::now() - start >= kBound) {
          quietless = true;
          break;
        }
        QApplication::processEvents();
        {
          std::lock_guard<std::mutex> lock(seenMutex);
          if (newCommand) {
            quiet = *newCommand;
            newCommand.reset();
            replyDue = true;
          }
        }
        if (replyDue && !awaits()) {
          replyDue = false;
          quiet = content = Clock::now();
          atContent = bytes();
        }
      }
      EndWindow(w);
    });
    atStart = bytes();
    start = Clock::now();
    program.Open(row.text);
    qwl::SetModalHook(nullptr);
    program.sim.SetObserver({});
    if (!ran) {
      state.SkipWithError("no window opened");
      break;
    }
    const double seconds = std::chrono::duration<double>(content - start).count();
    state.SetIterationTime(seconds);
    lastMs = seconds * 1000;
    upMs = std::chrono::duration<double, std::milli>(up - start).count();
    commands = program.sim.LogSize() - before;
    lineBytes = {atContent.first - atStart.first, atContent.second - atStart.second};
    if (setting) program.Open(L"Back");
    QApplication::processEvents();
  }
  state.counters["commands"] = double(commands);
  state.counters["window_up_ms"] = upMs;
  state.counters["boxes"] = double(boxes->shown);
  if (program.ptyLink) {
    state.counters["bytes_to_rcv"] = double(lineBytes.first);
    state.counters["bytes_from_rcv"] = double(lineBytes.second);
    // Ten bits a character, each way in turn (the paced link sends and reads one at a time).
    state.counters["line_floor_ms"] = double(lineBytes.first + lineBytes.second) * 10'000 / kBaud;
  }
  if (quietless) state.counters["never_quiet"] = 1;
  Figures()[LinkName(pty)][name] = lastMs;
}

// One benchmark per row that opens a window in Receiver Managing, on both links.
const bool g_registered = [] {
  const auto rows = ferrox::ActionRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    switch (rows[i].activation) {
      case ferrox::Activation::Terminal:
      case ferrox::Activation::Receiver:
      case ferrox::Activation::SimManagement:
      case ferrox::Activation::BluetoothLE:
        break;
      default:
        continue;
    }
    if (!rows[i].text) continue;
    const std::string name = "BM_ActionToFirstContent/" + pellard::ustring(rows[i].text).toUtf8();
    benchmark::RegisterBenchmark(name.c_str(), BM_ActionToFirstContent)
        ->Args({0, int64_t(i)})
        ->Args({1, int64_t(i)})
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
