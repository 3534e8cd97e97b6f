// The PPP page over the pty to the simulated receiver: the Dial and Hang Up buttons of manual
// mode, the order of OK's writes, the buttons acting at once while the state follows on the
// manual clock, the state texts and a failed poll, a refused dial and a refused read.
#include <QLineEdit>

#include "network_fixture.h"
#include "tessanlib/network/NetworkPPPPP.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;
using PppPagePage = CNetworkPPPPP;

bool Shown(qwl::Window& page, qwl::UINT id) {
  return page.GetDlgItem(int(id))->IsWindowVisible();
}

// kPoll is the command the page sends for the state, so both helpers recognise a poll by that text
// and step by the page's own kPollPeriodMs.
class PppPage : public NetworkPageTest {
 protected:
  static constexpr wchar_t kPoll[] = L"print,ppp/state";
  void NextStatePoll() { NextPoll(kPoll, PppPagePage::kPollPeriodMs); }
  // The status field shows the text by the poll that brings it.
  bool PollsUntil(qwl::Window& page, const wchar_t* text) {
    return PollUntil(kPoll, PppPagePage::kPollPeriodMs, [&] { return page.GetDlgItemText(IDC_PPP_STATUS) == text; });
  }
};

TEST_F(PppPage, ManualShowsDialAndHangUpAndAutoHidesThemWithoutACommand) {
  Set(L"ppp/mode", L"manual");
  RunPage<PppPagePage>(false, [&](PppPagePage& page) {
    EXPECT_EQ(page.GetDlgItemText(IDC_PPP_MODE), L"Manual");
    EXPECT_TRUE(Shown(page, IDC_PPP_DIAL_NOW));
    EXPECT_TRUE(Shown(page, IDC_PPP_HANG_UP));
    // Entry 1 is Auto. Picking it hides the buttons at once, and since the page is left without
    // OK, the changed mode must send nothing.
    Pick(page, IDC_PPP_MODE, 1);
    EXPECT_FALSE(Shown(page, IDC_PPP_DIAL_NOW));
    EXPECT_FALSE(Shown(page, IDC_PPP_HANG_UP));
  });
  EXPECT_TRUE(Writes().empty());
}

// Nothing is edited here, yet OK writes all six values. Comparing whole vectors checks the order
// as well as the absence of any further write.
TEST_F(PppPage, OkSetsTheDebugSwitchOffThenTheFourTextsAndTheModeLast) {
  RunPage<PppPagePage>(true, [&](PppPagePage& page) {
    EXPECT_EQ(page.GetDlgItemText(IDC_PPP_MODE), L"Auto");
    EXPECT_FALSE(Shown(page, IDC_PPP_DIAL_NOW));
  });
  EXPECT_EQ(Writes(),
            (std::vector<std::wstring>{L"set,ppp/debug,off", L"set,ppp/gprs/dial,\"*99#\"",
                                       L"set,ppp/gprs/pdp/apn,\"internet\"", L"set,ppp/gprs/user,\"gprs\"",
                                       L"set,ppp/gprs/passwd,\"gprs-pw\"", L"set,ppp/mode,auto"}));
}

TEST_F(PppPage, DialAndHangUpActAtOnceAndTheStateFollowsThem) {
  Set(L"ppp/mode", L"manual");
  Set(L"ppp/connectms", L"10000");  // dialling takes ten periods, so "connecting" is seen
  EXPECT_EQ(RunPage<PppPagePage>(false,
                          [&](PppPagePage& page) {
                            EXPECT_TRUE(PollsUntil(page, L"Off"));
                            Click(page, IDC_PPP_DIAL_NOW);
                            // Writes() hands over what was written since its last call, so the
                            // comparison after Hang Up sees that command alone, without the
                            // earlier "on".
                            EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"set,ppp/manual,on"}));
                            EXPECT_TRUE(PollsUntil(page, L"Connecting"));
                            EXPECT_TRUE(PollsUntil(page, L"Connected"));
                            Click(page, IDC_PPP_HANG_UP);
                            EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"set,ppp/manual,off"}));
                            EXPECT_TRUE(PollsUntil(page, L"Disconnected"));
                          }),
            qwl::IDCANCEL);
  EXPECT_TRUE(Writes().empty()) << "Cancel undoes neither";
}

TEST_F(PppPage, TheStateShowsItsTextAnEqualOneChangesNothingAndFailedPollsKeepIt) {
  RunPage<PppPagePage>(false, [&](PppPagePage& page) {
    Set(L"ppp/state", L"CONNECTED");
    EXPECT_TRUE(PollsUntil(page, L"Connected"));
    // The selection serves as a marker: QLineEdit drops it whenever its text is set, even to the
    // same text, so a selection that survives the polls shows the field was left alone.
    auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(IDC_PPP_STATUS)->GetWidget());
    ASSERT_NE(edit, nullptr);
    edit->setSelection(0, 3);
    // The value differs from the last one only in case, and the page has to take it as the same
    // state.
    Set(L"ppp/state", L"connected");
    NextStatePoll();
    NextStatePoll();
    ASSERT_TRUE(RunUntil([&] { return qwl::MessageQueue::Pending().empty(); }));
    EXPECT_TRUE(edit->hasSelectedText()) << "the same state posts nothing";
    Set(L"ppp/state", Answer::Error());
    // The new value lies behind the error set just before and comes to light only when ClearFaults
    // lifts that error, so until then the field must keep "Connected".
    Set(L"ppp/state", L"lcp-wait");
    NextStatePoll();
    NextStatePoll();
    // Delivers whatever the failed polls may have posted, so that a wrong update would have
    // reached the field before it is compared.
    qwl::MessageQueue::DispatchPending();
    EXPECT_EQ(page.GetDlgItemText(IDC_PPP_STATUS), L"Connected");
    rig.sim.ClearFaults();
    EXPECT_TRUE(PollsUntil(page, L"lcp-wait")) << "the polls go on; an unknown state as received";
  });
  EXPECT_EQ(env.boxes().Opened(), 0u) << "a failed poll never shows a box";
}

TEST_F(PppPage, ARefusedDialShowsItsBoxAndThePageStays) {
  Set(L"ppp/mode", L"manual");
  // The last argument limits the refusal to set commands; other commands on this path are answered
  // as usual.
  Set(L"ppp/manual", Answer::Error(), L"set");
  RunPage<PppPagePage>(false, [&](PppPagePage& page) { Click(page, IDC_PPP_DIAL_NOW); }, {{L"NetworkPPPPP, line 159"}});
  EXPECT_TRUE(stayed);
}

TEST_F(PppPage, ARefusedReadEndsTheSheetAfterItsBox) {
  // With no command named the refusal also covers reads, so the box comes while the page opens and
  // the body has nothing to do.
  Set(L"ppp/gprs/user", Answer::Error());
  EXPECT_EQ(RunPage<PppPagePage>(false, [](PppPagePage&) {}, {{L"NetworkPPPPP, line 95"}}), qwl::IDCANCEL);
  EXPECT_FALSE(stayed);
}

}  // namespace
}  // namespace tessanlib::testing
