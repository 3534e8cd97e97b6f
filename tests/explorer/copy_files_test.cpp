// Downloading receiver files into a handheld folder and copying one file either way, through the
// launchers, with the copier's real block transfer over a pty to the simulated receiver: files
// that exist already (replace, append, skip), local names, a link that stalls in the middle of a
// run, cancelling, a file listed twice, a local file that cannot be opened.
#include <atomic>
#include <filesystem>
#include <fstream>

#include "copy_job_rig.h"
#include "simulator/lib/files/dtppeer.h"
#include "support/temp_dir.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/explorer/CopyFilesDlg.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::DtpFault;

std::vector<std::uint8_t> Local(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteLocal(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class CopyFiles : public CopyJobTest {
 protected:
  CopyFiles() {
    CTessanGlobalSettings::Ref().SetDTPBlockSize(512);
    CTessanGlobalSettings::Ref().SetDTPTimeout(5);
    for (int i = 0; i < 3; ++i) rig.sim.Files().Write(Receiver(i), Bytes(kSizes[i], std::uint8_t(i + 1)));
  }
  ~CopyFiles() override { rig.sim.SetObserver({}); }

  static constexpr std::size_t kSizes[] = {3000, 5000, 1000};
  static std::wstring Name(int i) { return L"f" + std::to_wstring(i + 1) + L".zqv"; }
  static std::wstring Receiver(int i) { return L"/log/" + Name(i); }
  std::filesystem::path At(int i) const { return folder / pellard::ustring(Name(i)).toUtf8(); }

  int Download(std::vector<pellard::ustring> names, const std::vector<BoxAnswer>& boxes = {},
               const std::function<void(CCopyJobDlg&)>& during = {}, const std::function<bool()>& alsoRun = {}) {
    return RunJob("CCopyFilesDlg",
                  [&] { return run_CopyFilesDlg(rig.receiver, nullptr, names, folder.wide().c_str()); }, boxes,
                  during, [&](CCopyJobDlg& d) {
                    return (static_cast<CCopyFilesDlg&>(d).IsWaitingOnCopier() && AfterTransfer()) ||
                           (alsoRun && alsoRun());
                  });
  }
  // The block transfer of the file with that name meets the fault.
  void FaultWhenFetching(const std::wstring& name, DtpFault fault) {
    rig.sim.SetObserver([this, get = L"get,\"/log/" + name + L"\"", fault](const ferrox::sim::CommandRecord& r) {
      if (r.text.rfind(get, 0) == 0) rig.sim.Files().ArmFault(fault);
    });
  }
  std::size_t Gets(const std::wstring& name) {
    const auto log = ferrox::test::Commands(rig.sim);
    return std::size_t(std::count_if(log.begin(), log.end(), [&](const std::wstring& c) {
      return c.rfind(L"get,\"/log/" + name + L"\"", 0) == 0;
    }));
  }

  ferrox::test::TempDir folder;
};

TEST_F(CopyFiles, AFolderHoldingTwoOfThreeFilesAsksForEachAndDoesAsAnswered) {
  struct Case {
    int answer;
    bool shorterLocal;
    bool replaced;
  };
  for (const Case c : {Case{qwl::IDYES, false, true}, Case{qwl::IDNO, true, true}, Case{qwl::IDCANCEL, false, false}}) {
    const auto old = Bytes(1200, 99);
    for (int i = 0; i < 2; ++i) {
      const auto full = Bytes(kSizes[i], std::uint8_t(i + 1));
      WriteLocal(At(i), c.shorterLocal ? std::vector<std::uint8_t>(full.begin(), full.begin() + 1200) : old);
    }
    std::filesystem::remove(At(2));
    EXPECT_EQ(Download({Name(0), Name(1), Name(2)},
                       {{c.answer, L"already exists"}, {c.answer, L"already exists"}}),
              qwl::IDOK);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Local(At(i)), c.replaced ? Bytes(kSizes[i], std::uint8_t(i + 1)) : old) << c.answer << " " << i;
    }
    EXPECT_EQ(Local(At(2)), Bytes(kSizes[2], 3));
    if (c.answer == qwl::IDCANCEL) {
      EXPECT_LT(lastTotalBar, 1000);
    } else {
      EXPECT_EQ(lastTotalBar, 1000);
    }
  }
}

TEST_F(CopyFiles, LocalNamesReplaceWhatAFileNameCannotHold) {
  struct Case {
    const wchar_t* name;
    bool icommLocal;
    const wchar_t* local;
  };
  for (const Case c : {Case{L"a:b/c.zqv", false, L"/d/a_b_c.zqv"}, Case{L"site3", false, L"/d/site3.zqv"},
                       Case{L"site3", true, L"/d/site3"}, Case{L"x.wyn", false, L"/d/x.wyn"}}) {
    EXPECT_EQ(CCopyFilesDlg::LocalPath(L"/d", c.name, c.icommLocal), c.local) << c.name;
  }
  rig.sim.Files().Write(L"/log/a:b.zqv", Bytes(600));
  EXPECT_EQ(Download({L"a:b.zqv"}), qwl::IDOK);
  EXPECT_EQ(Local(folder / "a_b.zqv"), Bytes(600));
}

TEST_F(CopyFiles, AStallInTheSecondFileStopsTheRunAndKeepsOrDeletesWhatItWrote) {
  struct Case {
    unsigned block;  // where the link falls silent
    bool kept;
  };
  for (const Case c : {Case{0, false}, Case{3, true}}) {
    for (int i = 0; i < 3; ++i) std::filesystem::remove(At(i));
    const std::size_t gets1 = Gets(Name(1)), gets2 = Gets(Name(2));
    FaultWhenFetching(Name(1), DtpFault{DtpFault::Kind::Silence, c.block, 1});
    const std::size_t boxes = env.boxes().Boxes().size();
    // Time runs once the blocks before the silence are in the local file.
    auto stalled = [&] {
      std::error_code ec;
      const auto size = std::filesystem::file_size(At(1), ec);
      return Gets(Name(1)) == gets1 + 1 && !ec && size >= c.block * 512u;
    };
    EXPECT_EQ(Download({Name(0), Name(1), Name(2)}, {{qwl::IDOK, c.kept ? L"incomplete" : L""}}, {}, stalled),
              qwl::IDCANCEL);
    EXPECT_EQ(env.boxes().Boxes().size(), boxes + 1);
    EXPECT_EQ(Local(At(0)), Bytes(kSizes[0], 1)) << "the first file is complete";
    EXPECT_EQ(std::filesystem::exists(At(1)), c.kept) << c.block;
    EXPECT_EQ(Gets(Name(2)), gets2) << "no third file tried";
    rig.sim.SetObserver({});
  }
}

TEST_F(CopyFiles, CancelDuringAFileEndsSilently) {
  FaultWhenFetching(Name(0), DtpFault{DtpFault::Kind::Silence, 2, 1});
  // Once cancelled, time runs: the stalled receiver and the copier's stop wait for it.
  std::atomic<bool> cancelled{false};
  const int result = Download(
      {Name(0), Name(1)}, {},
      [&](CCopyJobDlg& d) {
        ASSERT_TRUE(RunUntil([&] { return Gets(Name(0)) == 1 && d.FileBar() > 0; }));
        // Time runs only once the cancel has been handled: the stalled copier's time-out must not
        // come before it.
        d.SendMessage(qwl::WM_COMMAND, qwl::IDCANCEL, 0);
        cancelled = true;
      },
      [&] { return cancelled.load(); });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L""), 0);
  EXPECT_EQ(Gets(Name(1)), 0u);
}

TEST_F(CopyFiles, AFileListedTwiceIsFetchedTwiceAndCountedOnce) {
  EXPECT_EQ(Download({Name(2), Name(2)}, {{qwl::IDYES, L"already exists"}}), qwl::IDOK);
  EXPECT_EQ(Gets(Name(2)), 2u);
  EXPECT_EQ(lastTotalBar, 1000);
  EXPECT_EQ(Local(At(2)), Bytes(kSizes[2], 3));
}

TEST_F(CopyFiles, ALocalFileThatCannotBeOpenedAsksRetryOrCancel) {
  std::filesystem::create_directory(At(0));  // a folder where the file should go
  EXPECT_EQ(Download({Name(0)}, {{qwl::IDYES, L"already exists"}, {qwl::IDCANCEL, L"cannot be opened"}}),
            qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"cannot be opened"), 1);
  EXPECT_EQ(Gets(Name(0)), 0u);
}

class CopyOneFile : public CopyFiles {
 protected:
  // during works on the open window first; time also runs while alsoRun holds.
  int Copy(const std::wstring& receiverPath, const pellard::ustring& local, corvel::IFileCopier::EDirection d,
           const std::vector<BoxAnswer>& boxes = {}, const std::function<void(qwl::Window&)>& during = {},
           const std::function<bool()>& alsoRun = {}) {
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CCopyFileDlg")
        .Do([&](qwl::Window& w) {
          TimeRunner time(rig.clock.clock(),
                          [&] { return AfterTransfer() || StalledUpload() || (alsoRun && alsoRun()); });
          if (during) during(w);
          EXPECT_TRUE(RunUntil([&] { return !StillRunning(w); }, 30000));
        })
        .EndsByItself();
    for (const BoxAnswer& box : boxes) script.OnMessageBox(box.answer, box.contains);
    const int result = run_CopyFileDlg(rig.receiver, nullptr, receiverPath.c_str(), local.c_str(), d);
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
};

TEST_F(CopyOneFile, AnUploadLandsByteForByteAndADownloadComesBack) {
  WriteLocal(folder / "up.zqv", Bytes(4000, 7));
  EXPECT_EQ(Copy(L"/log/up", folder.wide("up.zqv"), corvel::IFileCopier::TO_RECEIVER), qwl::IDOK);
  EXPECT_EQ(Stored(L"/log/up"), Bytes(4000, 7));
  EXPECT_EQ(Copy(L"/log/up", folder.wide("back.zqv"), corvel::IFileCopier::FROM_RECEIVER), qwl::IDOK);
  EXPECT_EQ(Local(folder / "back.zqv"), Bytes(4000, 7));
}

// The receiver's first readiness answer lost (as when the handheld's reader takes it before the
// transfer has the port): the receiver's repeated answer starts the upload all the same.
TEST_F(CopyOneFile, AnUploadWhoseFirstReadinessAnswerIsLostStillLands) {
  WriteLocal(folder / "late.zqv", Bytes(3000, 9));
  rig.sim.Files().ArmFault(DtpFault{DtpFault::Kind::LostReady, 0, 1});
  EXPECT_EQ(Copy(L"/log/late", folder.wide("late.zqv"), corvel::IFileCopier::TO_RECEIVER), qwl::IDOK);
  EXPECT_EQ(Stored(L"/log/late"), Bytes(3000, 9));
}

// Cancel asks the copier to stop and leaves the closing to its end: no box, IDCANCEL.
TEST_F(CopyOneFile, CancelDuringTheTransferEndsWithCancelAndNoBox) {
  rig.sim.Files().ArmFault(DtpFault{DtpFault::Kind::Silence, 2, 1});
  std::atomic<bool> cancelled{false};
  const auto local = folder / "cut.zqv";
  const auto cancel = [&](qwl::Window& w) {
    ASSERT_TRUE(RunUntil([&] {
      std::error_code ec;
      return Gets(Name(1)) == 1 && std::filesystem::file_size(local, ec) >= 1024 && !ec;
    }));
    w.SendMessage(qwl::WM_COMMAND, qwl::IDCANCEL, 0);
    cancelled = true;  // only now: the stalled copier's time-out must not come before the cancel
  };
  EXPECT_EQ(Copy(Receiver(1), folder.wide("cut.zqv"), corvel::IFileCopier::FROM_RECEIVER, {}, cancel,
                 [&] { return cancelled.load(); }),
            qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L""), 0);
  EXPECT_LT(Local(local).size(), kSizes[1]);
}

TEST_F(CopyOneFile, ACopyThatEndsShortClosesWithCancel) {
  rig.sim.Files().ArmFault(DtpFault{DtpFault::Kind::Abort, 2, 1});
  EXPECT_EQ(Copy(Receiver(1), folder.wide("short.zqv"), corvel::IFileCopier::FROM_RECEIVER, {{qwl::IDOK, L""}}),
            qwl::IDCANCEL);
  EXPECT_LT(Local(folder / "short.zqv").size(), kSizes[1]);
}

}  // namespace
}  // namespace tessanlib::testing
