// Copying receiver files onto the receiver's USB stick through the launcher, over a pty to the
// simulated receiver whose copy job moves a 512-byte block every 100 ms of the test clock: the
// commands sent, the answers to an error status, a refused copy beside an earlier job's status,
// closing mid-file, a status that never decides, names that need escaping.
#include "copy_job_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/explorer/CopyFilesUMSDlg.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::Fault;

class CopyToStick : public CopyJobTest {
 protected:
  // The two files differ in length and content, so a mix-up shows in the stored bytes. At 512
  // bytes a block, 2000 bytes take 4 blocks and 700 take 2.
  CopyToStick() {
    rig.sim.SetValue(L"/par/dev/blk/ms/fs/mount", L"on");
    rig.sim.Files().Write(L"/log/a.zqv", Bytes(2000, 1));
    rig.sim.Files().Write(L"/log/b.zqv", Bytes(700, 2));
  }
  int Copy(std::vector<pellard::ustring> names, const std::vector<BoxAnswer>& boxes = {},
           const std::function<void(CCopyJobDlg&)>& during = {}) {
    // Drops the commands recorded so far, so that the caller's next Sent() holds those of this
    // copy job alone.
    Sent();
    return RunJob("CCopyFilesUMSDlg", [&] { return run_CopyFilesUMSDlg(rig.receiver, nullptr, names); }, boxes,
                  during);
  }
  std::vector<std::wstring> CopyCommands(const std::vector<std::wstring>& sent) {
    std::vector<std::wstring> copies;
    for (const std::wstring& c : sent) {
      // The prefix also lets "copy,cancel,on" through, and the test that closes mid-file counts on
      // it when it expects two entries.
      if (c.rfind(L"copy,", 0) == 0) copies.push_back(c);
    }
    return copies;
  }
};

TEST_F(CopyToStick, TwoFilesAreTwoCopyCommandsAndLandOnTheStick) {
  EXPECT_EQ(Copy({L"a.zqv", L"b.zqv"}), qwl::IDOK);
  EXPECT_EQ(CopyCommands(Sent()), (std::vector<std::wstring>{LR"(copy,"/log/a.zqv","/ms/a.zqv")",
                                                              LR"(copy,"/log/b.zqv","/ms/b.zqv")"}));
  EXPECT_EQ(Stored(L"/ms/a.zqv"), Bytes(2000, 1));
  EXPECT_EQ(Stored(L"/ms/b.zqv"), Bytes(700, 2));
  EXPECT_EQ(BoxesWith(L""), 0);
}

TEST_F(CopyToStick, AnEmptyListEndsAtOnceWithOk) {
  EXPECT_EQ(Copy({}), qwl::IDOK);
  EXPECT_TRUE(CopyCommands(Sent()).empty());
  EXPECT_EQ(lastStatus, L"Estimating size of the files...");
}

TEST_F(CopyToStick, TheAnswersToAnErrorStatusDecideWhatIsCopied) {
  struct Case {
    std::vector<int> answers;
    std::size_t copiesOfA;
    bool bCopied;
  };
  // Retry then Ignore: a.zqv fails, is sent again, fails again and is skipped, so it was sent
  // twice and b.zqv still follows. Ignore skips it after one try. Abort ends the job before b.zqv.
  const Case cases[] = {
      {{qwl::IDRETRY, qwl::IDIGNORE}, 2, true},
      {{qwl::IDIGNORE}, 1, true},
      {{qwl::IDABORT}, 1, false},
  };
  for (const Case& c : cases) {
    // A b.zqv left on the stick by the round before would make the Abort case fail, which expects
    // none there.
    rig.sim.Files().Remove(L"/ms/b.zqv");
    rig.sim.SetValue(L"/sim/ms/copy/errors", L"a.zqv=12");
    std::vector<BoxAnswer> boxes;
    for (const int a : c.answers) boxes.push_back({a, L"File already exists"});
    EXPECT_EQ(Copy({L"a.zqv", L"b.zqv"}, boxes), qwl::IDOK) << "Abort too ends with OK";
    const auto copies = CopyCommands(Sent());
    EXPECT_EQ(std::count(copies.begin(), copies.end(), LR"(copy,"/log/a.zqv","/ms/a.zqv")"), c.copiesOfA);
    EXPECT_EQ(rig.sim.Files().Size(L"/ms/b.zqv").has_value(), c.bCopied) << c.answers.front();
    EXPECT_FALSE(rig.sim.Files().Size(L"/ms/a.zqv").has_value());
    if (c.bCopied) {
      EXPECT_LT(lastTotalBar, 1000) << "the skipped file never counts as done";
    }
  }
}

TEST_F(CopyToStick, ARefusedCopyIsAskedAboutAndAnEarlierJobsStatusIsNoSuccess) {
  ASSERT_EQ(Copy({L"b.zqv"}), qwl::IDOK);  // leaves status 0 behind
  // The copy command itself is answered with an error, while the status 0 of the b.zqv job can
  // still be read. Taken for a.zqv's result, it would fill the total bar to 1000 with no file on
  // the stick.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/", L"copy", L"{3,,busy}"));
  EXPECT_EQ(Copy({L"a.zqv"}, {{qwl::IDIGNORE, L"busy"}}), qwl::IDOK);
  EXPECT_FALSE(rig.sim.Files().Size(L"/ms/a.zqv").has_value());
  EXPECT_LT(lastTotalBar, 1000);
}

TEST_F(CopyToStick, ClosingMidFileCancelsTheReceiversCopySilently) {
  // 40 blocks need 4 seconds of the test clock, so the job cannot be over after one status poll.
  rig.sim.Files().Write(L"/log/a.zqv", Bytes(40 * 512, 1));
  // Time stops after the first status poll: the copy is under way, far from its end.
  holdWhile = [&] { return rig.sim.CountOf(L"print", L"/par/stat/ms/copy") >= 1; };
  const int result = Copy({L"a.zqv", L"b.zqv"}, {}, [&](CCopyJobDlg& d) {
    // The cancel has to arrive while the file is partly copied, hence the wait for the file bar to
    // leave 0.
    ASSERT_TRUE(RunUntil([&] { return d.FileBar() > 0; }));
    d.SendMessage(qwl::WM_COMMAND, qwl::IDCANCEL, 0);
  });
  EXPECT_EQ(result, qwl::IDCANCEL);
  const auto sent = Sent();
  EXPECT_NE(std::find(sent.begin(), sent.end(), L"copy,cancel,on"), sent.end());
  EXPECT_EQ(CopyCommands(sent).size(), 2u) << "one copy and the cancel";
  EXPECT_EQ(BoxesWith(L""), 0);
  EXPECT_FALSE(rig.sim.Files().Size(L"/ms/a.zqv").has_value());
}

TEST_F(CopyToStick, AStatusThatNeverDecidesKeepsPollingThenAsksAfterAMinute) {
  rig.sim.SetValue(L"/sim/ms/copy/errors", L"a.zqv=77");
  const std::uint64_t start = rig.clock->NowMs();
  EXPECT_EQ(Copy({L"a.zqv"}, {{qwl::IDABORT, L"The receiver does not report progress"}}), qwl::IDOK);
  EXPECT_GE(rig.clock->NowMs() - start, CCopyFilesUMSDlg::kSilentLimitMs);
  EXPECT_GE(rig.sim.CountOf(L"print", L"/par/stat/ms/copy"), 50u) << "kept polling meanwhile";
}

TEST_F(CopyToStick, NamesWithQuotesAndBackslashesTravelEscaped) {
  const std::wstring name = LR"(q"1\x.zqv)";
  rig.sim.Files().Write(L"/log/" + name, Bytes(100));
  EXPECT_EQ(Copy({name}), qwl::IDOK);
  // In the command a backslash goes before each quote and backslash, so q"1\x becomes q\"1\\x. The
  // stick is then read under the plain name, which shows that the receiver undid the escaping.
  EXPECT_EQ(CopyCommands(Sent()), (std::vector<std::wstring>{LR"(copy,"/log/q\"1\\x.zqv","/ms/q\"1\\x.zqv")"}));
  EXPECT_EQ(Stored(L"/ms/" + name), Bytes(100));
}

TEST(CopyToStickTimes, TheEstimateIsLinearAndNeverBelowZero) {
  struct Case {
    double work, progressed;
    std::int64_t elapsed, remaining;
  };
  // 250 of 1000 in 1000 ms leaves 750 at the same rate, which is 3000 ms. Progress beyond the work
  // (1000 of 500) would give a negative time and is held at 0; no progress or no elapsed time also
  // gives 0.
  for (const Case c : {Case{1000, 250, 1000, 3000}, Case{1000, 1000, 500, 0}, Case{500, 1000, 1000, 0},
                       Case{1000, 0, 1000, 0}, Case{1000, 10, 0, 0}}) {
    EXPECT_EQ(CCopyJobDlg::Remaining(c.work, c.progressed, c.elapsed), c.remaining) << c.work << " " << c.progressed;
  }
  // 25 hours are one day and one hour; the day part appears in front, while the 59 minutes below
  // have none.
  EXPECT_EQ(CCopyJobDlg::FormatTime(25 * 3600 * 1000LL), L"1.01:00:00");
  EXPECT_EQ(CCopyJobDlg::FormatTime(59 * 60 * 1000LL), L"00:59:00");
  // 3'000'000'000 does not fit a signed 32-bit integer, so the sizes have to stay 64 bits wide on
  // the way to the ratio.
  EXPECT_EQ(CCopyJobDlg::PerMille(3'000'000'000ULL, 6'000'000'000ULL), 500) << "files above 2 GB";
}

}  // namespace
}  // namespace tessanlib::testing
