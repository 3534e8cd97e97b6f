// What the copy-dialog tests share: the explorer's simulated receiver over a pty, a copy dialog
// run through its launcher under a script (the boxes it must show, with their answers, in order),
// with time running only while the dialog's worker pauses between two steps (never while a reply
// or a block is on the line), and the receiver's file bytes.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "explorer_rig.h"
#include "simulator/lib/files/filestore.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/explorer/CopyJobDlg.h"

namespace tessanlib::testing {

struct BoxAnswer {
  int answer;
  std::wstring contains;
};

class CopyJobTest : public SettingsPageTest {
 protected:
  CopyJobTest() : SettingsPageTest("explorer.xml") {}

  static std::vector<std::uint8_t> Bytes(std::size_t size, std::uint8_t seed = 1) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(seed + i * 7 + (i >> 8));
    return bytes;
  }
  std::vector<std::uint8_t> Stored(const std::wstring& path) {
    return rig.sim.Files().Read(path).value_or(std::vector<std::uint8_t>{});
  }

  // Runs launch (which opens a dialog of the class) to its end; during works on the open dialog
  // first; then the dialog must end by itself. Every box must come as listed. Time also runs
  // while alsoRun holds (a stall the test waits out).
  int RunJob(const char* className, const std::function<int()>& launch, const std::vector<BoxAnswer>& boxes = {},
             const std::function<void(CCopyJobDlg&)>& during = {},
             const std::function<bool(CCopyJobDlg&)>& alsoRun = {}) {
    std::atomic<bool> closing{false};
    std::shared_ptr<const std::atomic<bool>> workerEnded;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog(className)
        .Do([&](qwl::Window& w) {
          auto& dialog = dynamic_cast<CCopyJobDlg&>(w);
          TimeRunner time(rig.clock.clock(),
                          [&] { return !(holdWhile && holdWhile()) && (dialog.IsPausing() || (alsoRun && alsoRun(dialog))); });
          if (during) during(dialog);
          EXPECT_TRUE(RunUntil([&] { return !StillRunning(dialog); }, 30000)) << "the dialog did not end";
          lastStatus = dialog.StatusText();
          lastTotalBar = dialog.TotalBar();
          workerEnded = dialog.WorkerEnded();
          closing = true;
        })
        .EndsByItself();
    for (const BoxAnswer& box : boxes) script.OnMessageBox(box.answer, box.contains);
    // Once the ended dialog's worker has returned, time runs: the copier it left behind, released
    // with the dialog, may wait out a receiver that went silent.
    TimeRunner afterwards(rig.clock.clock(), [&] { return closing && workerEnded && workerEnded->load(); });
    const int result = launch();
    EXPECT_EQ(script.Remaining(), 0u) << "a box that was due did not show";
    return result;
  }

  // Every block transfer the receiver started has ended and the handheld sent nothing since: the
  // copier restores the line with up to two pings, which the receiver may not hear (they come as
  // the transfer ends), and only time ends those waits. Time runs for the two pings' time-outs
  // after the transfer ended and no further: the copier's next command must meet a still clock.
  bool AfterTransfer() {
    const auto log = ferrox::test::Commands(rig.sim);
    std::size_t transfers = 0;
    for (const std::wstring& c : log) transfers += c.rfind(L"get,", 0) == 0 || c.rfind(L"put,", 0) == 0;
    // The pings after it, heard or not, still count as the end of the transfer.
    auto last = log.rbegin();
    while (last != log.rend() && last->empty()) ++last;
    const bool lastIsTransfer =
        last != log.rend() && (last->rfind(L"get,", 0) == 0 || last->rfind(L"put,", 0) == 0);
    if (!lastIsTransfer || transfers == 0 || rig.sim.Files().Transfers().size() < transfers) return false;
    // The transfer's last bytes reach the handheld well within many looks at a quiet line.
    const std::size_t size = rig.sim.LogSize();
    if (size != m_quietSize || ++m_quietLooks < kQuietLooks) {
      if (size != m_quietSize) m_quietLooks = 0;
      m_quietSize = size;
      return false;
    }
    if (transfers != m_transfersSeen) {
      m_transfersSeen = transfers;
      m_transferEnd = rig.clock->NowMs();
    }
    return rig.clock->NowMs() < m_transferEnd + kPingWindowMs;
  }

  // An upload that has not begun while nothing moves: the receiver's first answer of a block
  // transfer can meet the handheld's reader before the transfer has taken the port (which drops
  // it as noise), and only the receiver's repeated answer, after a tenth of the time limit of
  // silence, brings the two ends into step. Time then runs one deadline at a time, each after a
  // fresh run of quiet looks, and only until the first block has landed: from there on every
  // block's answer is on the line, never lost.
  bool StalledUpload() {
    const auto log = ferrox::test::Commands(rig.sim);
    std::size_t transfers = 0;
    for (const std::wstring& c : log) transfers += c.rfind(L"get,", 0) == 0 || c.rfind(L"put,", 0) == 0;
    auto last = log.rbegin();
    while (last != log.rend() && last->empty()) ++last;
    if (last == log.rend() || last->rfind(L"put,\"", 0) != 0 || rig.sim.Files().Transfers().size() >= transfers) {
      return false;
    }
    const std::size_t quote = last->find(L'"', 5);
    const std::uint64_t stored = rig.sim.Files().Size(last->substr(5, quote - 5)).value_or(0);
    if (transfers != m_stallTransfer) {
      m_stallTransfer = transfers;
      m_stallStart = stored;
    }
    const std::uint64_t now = rig.clock->NowMs();
    const std::size_t size = rig.sim.LogSize();
    if (stored != m_stallStart || now != m_stallNow || size != m_stallLog) {
      m_stallNow = now;
      m_stallLog = size;
      m_stallLooks = 0;
      return false;
    }
    return ++m_stallLooks >= kQuietLooks;
  }

  // Set by a test to stop time, once it holds, while the test looks at the dialog.
  std::function<bool()> holdWhile;
  std::wstring lastStatus;
  // Two pings at the mate's default reply time-out.
  static constexpr std::uint64_t kPingWindowMs = 2 * 17125;
  std::size_t m_transfersSeen = 0;
  static constexpr unsigned kQuietLooks = 2000;
  std::size_t m_quietSize = 0;
  unsigned m_quietLooks = 0;
  std::uint64_t m_transferEnd = 0;
  std::size_t m_stallTransfer = 0;
  std::uint64_t m_stallStart = 0;
  std::uint64_t m_stallNow = 0;
  std::size_t m_stallLog = 0;
  unsigned m_stallLooks = 0;
  int lastTotalBar = 0;
};

}  // namespace tessanlib::testing
