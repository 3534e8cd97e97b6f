// The network sheet over a pty to the simulated receiver: the pages the receiver's answers
// choose and the launcher's count of them, the parameter cache around the run, and the soft
// reset the sheet offers after a page asked for it.
#include <optional>

#include "network_fixture.h"
#include "rcvlib/mate/mate.h"
#include "support/time_runner.h"
#include "support_windows/ui_gap_watch.h"
#include "tessanlib/tracking/TrackingPage.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/network/IPv4Dlg.h"
#include "tessanlib/network/UserCredentialsDlg.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;
using namespace tessanlib::network;

// One row of the page choice: the answers laid over the receiver's tree before anything is probed,
// and the page templates expected from them, in tab order.
struct ChoiceCase {
  const char* name;
  std::vector<std::pair<std::wstring, Answer>> answers;
  std::vector<qwl::UINT> pages;
};

// The full set in tab order, from which the other rows are derived. It must stand above kChoices,
// because objects in one source file are initialised in the order of their definitions and
// kChoices copies it.
const std::vector<qwl::UINT> kEvery = {IDD_NET_ETHERNET, IDD_NET_IPV4,  IDD_NET_IPV6, IDD_NET_WLAN,
                                       IDD_NET_TCP_NEW,  IDD_NET_TCP_CLIENT, IDD_NET_HTTP, IDD_NET_FTP,
                                       IDD_NET_PPP,      IDD_NET_CELL};
// Works on its own copy, so kEvery stays whole. An id that is not in the list is passed over
// without complaint, so a mistyped one would leave the row expecting too many pages.
std::vector<qwl::UINT> SheetWithout(std::vector<qwl::UINT> pages, std::initializer_list<qwl::UINT> ids) {
  for (const qwl::UINT id : ids) std::erase(pages, id);
  return pages;
}
// Puts the new page in the place of the old one, which keeps the expected tab order.
std::vector<qwl::UINT> Replaced(std::vector<qwl::UINT> pages, qwl::UINT from, qwl::UINT to) {
  std::replace(pages.begin(), pages.end(), from, to);
  return pages;
}

// Each row changes as little as its rule needs. Without net/tcp/a/port the old TCP page takes the
// place of the new one and ten pages remain; with net/tcp/port missing too, neither is shown and
// nine remain. A missing net/ip/addr costs three pages at once, which leaves seven.
const ChoiceCase kChoices[] = {
    {"Every", {}, kEvery},
    {"OnlyTheOldTcpServer", {{L"net/tcp/a/port", Answer::Missing()}}, Replaced(kEvery, IDD_NET_TCP_NEW, IDD_NET_TCP_OLD)},
    {"NoTcpServer", {{L"net/tcp/a/port", Answer::Missing()}, {L"net/tcp/port", Answer::Missing()}},
     SheetWithout(kEvery, {IDD_NET_TCP_NEW})},
    {"ModeWithoutAddress", {{L"net/ip/addr", Answer::Missing()}},
     SheetWithout(kEvery, {IDD_NET_ETHERNET, IDD_NET_IPV4, IDD_NET_IPV6})},
    {"AddressWithoutMode", {{L"net/ip/mode", Answer::Missing()}}, SheetWithout(kEvery, {IDD_NET_IPV6})},
    {"ListRefused", {{L"wlan/mode", Answer::Error()}}, SheetWithout(kEvery, {IDD_NET_WLAN})},
    {"PppDebugRefused", {{L"ppp/debug", Answer::Error()}}, SheetWithout(kEvery, {IDD_NET_PPP})},
    {"ModelOutsideTheFamilies", {{L"rcv/model", Answer::Value(L"ARVEX_Q4")}}, SheetWithout(kEvery, {IDD_NET_PPP})},
    {"Wq7Family", {{L"rcv/model", Answer::Value(L"WQ-7")}}, kEvery},
    {"NoComSlot", {{L"com", Answer::Missing()}}, SheetWithout(kEvery, {IDD_NET_CELL})},
    {"ComChildOutsideTheSlots", {{L"com/a", Answer::Missing()}, {L"com/e/type", Answer::Value(L"x")}},
     SheetWithout(kEvery, {IDD_NET_CELL})},
};

class NetworkSheetChoice : public NetworkPageTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(NetworkSheetChoice, ShowsThePagesTheReceiverServesInOrderAndCountsThem) {
  const ChoiceCase& c = GetParam();
  for (const auto& [path, answer] : c.answers) Set(path, answer);
  // The launcher's count and the sheet come to their pages in separate calls, so both are held
  // against the same row.
  EXPECT_EQ(run_NetworkPS_PageCount(rig.receiver, nullptr), static_cast<int>(c.pages.size()));
  CNetworkPS sheet(rig.receiver, nullptr);
  std::vector<qwl::UINT> shown;
  ModalScript script(env.boxes());
  script.OnDialog("CNetworkPS").Do([&](qwl::Window&) { shown = Templates(sheet); }).Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  // Comparing the vectors checks the order of the tabs too, which the count above cannot see.
  EXPECT_EQ(shown, c.pages);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkSheetChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkPageTest, NothingServedShowsTheBoxAndCountsNoPage) {
  // Taking away the four roots takes away what lies below them, so that no probe of a page finds
  // its path.
  for (const wchar_t* tree : {L"net", L"wlan", L"ppp", L"com"}) Set(tree, Answer::Missing());
  EXPECT_EQ(run_NetworkPS_PageCount(rig.receiver, nullptr), 0);
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"not supported by the connected hardware");
  CNetworkPS sheet(rig.receiver, nullptr);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  // A step that is never reached stays in the script, so zero here proves that the box did appear.
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(env.boxes().Boxes().back().style, pellard::MB_ICONERROR);
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
}

TEST_F(NetworkPageTest, ATimeOutOnThePppProbeEndsTheSheetWithItsReport) {
  Set(L"ppp/debug", Answer::Silent(), L"print");
  {
    // The clock is a manual one, so the time-out can only pass while a runner moves it. This one
    // starts once the probe has been sent and stops as soon as a box is open.
    TimeRunner time(rig.clock.clock(), [&] { return Got(L"print,ppp/debug") && env.boxes().Opened() == 0; });
    EXPECT_EQ(run_NetworkPS_PageCount(rig.receiver, nullptr), 0);
  }
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"NetworkPS");
  CNetworkPS sheet(rig.receiver, nullptr);
  // Drops the commands the count has sent, so that the next runner goes by the sheet's own probe
  // and not by the earlier one.
  Sent();
  {
    TimeRunner time(rig.clock.clock(), UntilBox(L"print,ppp/debug"));
    EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  }
  EXPECT_EQ(script.Remaining(), 0u);
  // The boxes of the whole test are counted, so this also shows that the count before the sheet
  // brought up no such report.
  EXPECT_EQ(BoxesWith(L"154"), 1);
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
}

// A receiver that falls silent: from the first probe, or in the middle of the opening.
struct SilenceCase {
  const char* name;
  const wchar_t* path;     // the first probe that gets no answer
  const wchar_t* command;  // as the receiver gets it
};
// The second row lets the probes before net/http succeed, so the sheet already has pages to show
// when the receiver falls silent and must still give up.
const SilenceCase kSilences[] = {
    {"FromTheStart", L"net/ip/addr", L"list,/par/net/ip/addr"},
    {"MidOpening", L"net/http", L"list,/par/net/http"},
};

class NetworkSheetSilence : public NetworkPageTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(NetworkSheetSilence, CostsOneReplyTimeOutWhileTheWindowPaintsThenSaysSoOnce) {
  const SilenceCase& c = GetParam();
  Set(c.path, Answer::Silent());
  // The watch is told how to see whether the wait cursor is up, and has to exist before the sheet
  // opens to cover the whole opening.
  UiGapWatch watch([&] { return env.cursor().depth > 0; });
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"connection to the receiver was lost");
  CNetworkPS sheet(rig.receiver, nullptr);
  Sent();
  std::uint64_t moved = 0;
  {
    // Time runs while the unanswered probe waits, so what it took is the opening's doing.
    const auto box = UntilBox(c.command);
    TimeRunner time(rig.clock.clock(), [&] { return box() && rig.AwaitsReply(); });
    EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
    // Read while the runner still exists, and kept outside the block for the check against the
    // reply time-out.
    moved = time.Moved();
  }
  EXPECT_EQ(script.Remaining(), 0u);
  const std::vector<std::wstring> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), c.command) << "nothing is sent after the unanswered probe";
  // This mate is built only to ask for the default reply time-out, with the factor the tracking
  // page uses, so the limit follows that setting instead of a fixed number.
  const std::uint32_t reply = corvel::CZqvReceiverMate(rig.receiver, 0, CTrackingPage::kMateFactor).GetDefaultTimeout();
  // The 1000 is slack for the steps of the clock. With a reply time-out above that, a second
  // unanswered probe would already break the limit.
  EXPECT_LE(moved, reply + 1000) << "one reply time-out, not one per probe: " << ::testing::PrintToString(sent);
  const UiGapWatch::Figures f = watch.Get();
  EXPECT_EQ(f.blockingWaits, 0) << "the UI thread never waited itself; it painted throughout";
  EXPECT_EQ(f.beatsWithoutCursor, 0) << "the wait cursor was up";
  // The receiver is still silent, so the count runs into the same unanswered probe and needs a
  // moving clock to come back at all. This runner has no condition.
  TimeRunner time(rig.clock.clock());
  EXPECT_EQ(run_NetworkPS_PageCount(rig.receiver, nullptr), 0) << "the shell's action sees no sheet either";
}

INSTANTIATE_TEST_SUITE_P(Faults, NetworkSheetSilence, ::testing::ValuesIn(kSilences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkPageTest, TheCacheIsOnOnlyWhileTheSheetRunsAndTheProbesComeFresh) {
  // Ten is the size of kEvery: the receiver's unchanged tree serves each of those pages.
  ASSERT_EQ(run_NetworkPS_PageCount(rig.receiver, nullptr), 10);
  EXPECT_FALSE(rig.receiver->IsCacheEnabled()) << "counting never switches the cache";
  Sent();
  // Counting again neither switches nor invalidates: the listing comes from the cache.
  ASSERT_EQ(run_NetworkPS_PageCount(rig.receiver, nullptr), 10);
  const auto warm = Sent();
  EXPECT_EQ(std::count(warm.begin(), warm.end(), L"list,/par/net/ip/addr"), 0);
  // Starts as false, so the check below also fails if the dialog never opened and the step did not
  // run.
  bool on = false;
  CNetworkPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CNetworkPS").Do([&](qwl::Window&) { on = rig.receiver->IsCacheEnabled(); }).Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_TRUE(on);
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
  // Exactly one of each is wanted: none would mean the sheet trusted what the counts had left in
  // the cache, and two would mean it asked again during the same run.
  const auto fresh = Sent();
  for (const wchar_t* probe : {L"list,/par/net/ip/addr", L"list,/par/wlan/mode", L"print,ppp/debug"})
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), probe), 1) << pellard::ustring(probe).toUtf8();
}

// The same sheet object runs twice. If the second run added its pages to those of the first, the
// list would hold twenty entries instead of ten.
TEST_F(NetworkPageTest, ASecondRunShowsEachPageOnce) {
  CNetworkPS sheet(rig.receiver, nullptr);
  std::vector<qwl::UINT> first, second;
  ModalScript script(env.boxes());
  script.OnDialog("CNetworkPS").Do([&](qwl::Window&) { first = Templates(sheet); }).Click(qwl::IDCANCEL);
  script.OnDialog("CNetworkPS").Do([&](qwl::Window&) { second = Templates(sheet); }).Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(first, kEvery);
  EXPECT_EQ(second, kEvery);
}

TEST_F(NetworkPageTest, CancelSendsNothingAfterTheSheetClosed) {
  CNetworkPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CNetworkPS")
      .Do([&](qwl::Window&) {
        // Waits until the MAC address has been read into the first page, so that its arrival is
        // not mistaken for traffic after Cancel. A failed ASSERT leaves only this lambda; the
        // script still goes on to its click.
        ASSERT_TRUE(RunUntil([&] { return !sheet.GetActivePage()->GetDlgItemText(IDC_ETH_MAC).empty(); }));
        Sent();
      })
      .Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
}

// After a change on the IPv4 page the sheet asks once whether to reset.
struct ResetCase {
  const char* name;
  int answer;
  std::optional<Answer> reset;
  bool told;  // the user hears that the receiver refused
  int result;
  std::vector<std::wstring> after;
};
// Once the user says Yes, the result is kResetResult whether the receiver obeys, stays silent or
// refuses. Silence is not reported, and only the refusal brings a second box.
const ResetCase kResets[] = {
    {"No", qwl::IDNO, std::nullopt, false, qwl::IDOK, {}},
    {"Yes", qwl::IDYES, std::nullopt, false, CNetworkPS::kResetResult, {L"print,/cur/term", L"set,reset,yes"}},
    {"YesTimesOut", qwl::IDYES, Answer::Silent(), false, CNetworkPS::kResetResult,
     {L"print,/cur/term", L"set,reset,yes"}},
    {"YesRefused", qwl::IDYES, Answer::Error(), true, CNetworkPS::kResetResult,
     {L"print,/cur/term", L"set,reset,yes"}},
};

class NetworkSheetReset : public NetworkPageTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(NetworkSheetReset, AsksOnceAfterAChangeAndResetsOnYes) {
  const ResetCase& c = GetParam();
  if (c.reset) Set(L"reset", *c.reset, L"set");
  // Only the silent row needs the clock moved, so the runner is made on demand. It is declared out
  // here to live through the whole run of the page, and waits for the reset command before it
  // moves time.
  std::optional<TimeRunner> time;
  if (c.reset && c.reset->kind == Answer::Kind::Silent)
    time.emplace(rig.clock.clock(), [&] { return Got(L"set,reset,yes"); });
  // The boxes are listed in the order they must appear: the question first, then the refusal if
  // there is one.
  std::vector<Box> boxes = {{L"soft reset. Proceed?", c.answer}};
  if (c.told) boxes.push_back({L"refused the soft reset"});
  std::vector<std::wstring> after;
  // The page is closed with OK after a new gateway is typed; that change is what makes the sheet
  // ask.
  const int result = RunPage<CNetworkEthernetV4PP>(
      true, [&](CNetworkEthernetV4PP& page) { page.SetDlgItemText(IDC_IP_GW, L"192.168.1.254"); }, boxes);
  EXPECT_EQ(result, c.result);
  const auto sent = Sent();
  // When the command was never sent, find gives the end and the range below is empty, which is
  // what the row "No" expects.
  const auto reset = std::find(sent.begin(), sent.end(), L"print,/cur/term");
  EXPECT_EQ(std::vector<std::wstring>(reset, sent.end()), c.after);
  EXPECT_EQ(env.boxes().Boxes().front().style, pellard::MB_YESNO | pellard::MB_ICONINFORMATION);
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkSheetReset, ::testing::ValuesIn(kResets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkPageTest, TheLauncherRunsTheSheet) {
  ModalScript script(env.boxes());
  script.OnDialog("CNetworkPS").Click(qwl::IDCANCEL);
  EXPECT_EQ(run_NetworkPS(rig.receiver, nullptr), qwl::IDCANCEL);
}

}  // namespace
}  // namespace tessanlib::testing

namespace tessanlib::testing {
namespace {

// Every page opens on the receiver's tree without a box (with QWL_SCREENSHOT_DIR set, each is
// saved as it ends), and so do the two dialogs.
TEST_F(NetworkPageTest, EveryPageAndDialogOpensWithoutABox) {
  CNetworkPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  const int pages = run_NetworkPS_PageCount(rig.receiver, nullptr);
  for (int i = 0; i < pages; ++i) {
    // The step runs long after this loop has moved on, so i is captured by value; by reference, it
    // would be gone by then.
    script.OnDialog("CNetworkPS").Do([&, i](qwl::Window&) { sheet.SetActivePage(i); }).End(qwl::IDCANCEL);
  }
  // All steps are queued before the first run, and each DoModal of the one sheet uses up the next,
  // so every run ends on a different page.
  for (int i = 0; i < pages; ++i) EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  pellard::ustring host = L"caster.example", name = L"surveyor", password = L"secret";
  std::uint16_t port = 2101;
  script.OnDialog("CIPv4Dlg").End(qwl::IDCANCEL);
  script.OnDialog("CUserCredentialsDlg").End(qwl::IDCANCEL);
  CIPv4Dlg(nullptr, L"Caster", host, port).DoModal();
  CUserCredentialsDlg(nullptr, name, 32, password, 32).DoModal();
  // With ten pages the script holds twelve steps, the last two for the dialogs, and none may be
  // left over.
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(env.boxes().Opened(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
