// The "Antenna" page: the input choices a model and board have (and the probes asked for them),
// the twin-antenna rule of one board, the live current input on the manual clock (a failed poll
// and the sheet closing while a poll waits), the offset editor's result and a refused offset.
#include <QLineEdit>

#include "support/time_runner.h"
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;
using AntennaPagePage = CTrackingPositioning_AntPP;

// Opens the antenna page against the simulated receiver and judges it by its controls and by the
// commands sent. Set prepares the receiver's answers before or during a run, and RunPage ends the
// sheet with OK when its argument is true, which writes the settings, or with Cancel when false.
// NextPoll brings the page's worker to its next read of the input in use; the result reaches the
// page through the message queue, so a test must let messages run before it checks the text.
class AntennaPage : public TrackingPageTest {
 protected:
  // One digit per button in the order Internal, External, Auto; "110" means that only Auto is
  // disabled.
  static std::string Inputs(qwl::Window& page) {
    std::string bits;
    for (const qwl::UINT id : {IDC_ANT_INTERNAL, IDC_ANT_EXTERNAL, IDC_ANT_AUTO}) bits += Enabled(page, int(id)) ? '1' : '0';
    return bits;
  }
  // The page's worker brought to its next poll of the input in use.
  void NextPoll() { SettingsPageTest::NextPoll(L"print,ant/curinp", AntennaPagePage::kPollPeriodMs); }
};

struct AntennaPageModelCase {
  const char* name;
  const wchar_t* model;
  const wchar_t* board;
  const char* inputs;  // Internal, External, Auto enabled
};
// Model XY-1 on board MBS_2.1 gets all three inputs, so in the other XY-1 rows the board alone
// takes some away.
const AntennaPageModelCase kModels[] = {
    {"Wq4InternalOnly", L"WQ4", L"MBS_2.1", "100"},
    {"LetterCaseIgnored", L"wq-4+", L"MBS_2.1", "100"},
    {"ArvexQ3InternalOnly", L"PLC4", L"MBS_2.1", "100"},
    {"NodeW6aExternalOnly", L"NODE-W6A", L"MBS_2.1", "010"},
    {"NodeW8ExternalOnly", L"klt8", L"MBS_2.1", "010"},
    {"Hz5BoardExternalOnly", L"XY-1", L"HZ5_3", "010"},
    {"Kb24BoardNoAuto", L"XY-1", L"KB24_1", "110"},
    {"Wq7NoAuto", L"Arvex Q7", L"MBS_2.1", "110"},
    {"OtherEverything", L"XY-1", L"MBS_2.1", "111"},
};

class AntennaModel : public AntennaPage, public ::testing::WithParamInterface<AntennaPageModelCase> {};

TEST_P(AntennaModel, OffersTheInputsOfTheModelAndBoard) {
  const AntennaPageModelCase& c = GetParam();
  // Model and board are set before the page opens, because they decide the buttons it starts with.
  Set(L"rcv/model", c.model);
  Set(L"rcv/ver/board", c.board);
  RunPage<AntennaPagePage>(false, [&](AntennaPagePage& page) {
    EXPECT_EQ(Inputs(page), c.inputs);
    // Auto stays checked even in rows where it is disabled, such as "100": limiting the inputs
    // must not alter the choice read from the receiver.
    EXPECT_TRUE(Checked(page, IDC_ANT_AUTO)) << "the receiver's choice";
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, AntennaModel, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.name); });

// The command after the model and board reads: the next probe, or the twin antenna's read.
TEST_F(AntennaPage, AModelThatDecidesAloneAsksNoFurtherProbe) {
  // WQ2 settles the inputs by itself, so the twin antenna's read follows; XY-1 does not, so the
  // hardware probe comes first.
  for (const auto& [model, next] : {std::pair{L"WQ2", L"print,lock/hd"}, std::pair{L"XY-1", L"print,/ext/rcv/ver/hw"}}) {
    SCOPED_TRACE(pellard::ustring(model).toUtf8());
    Set(L"rcv/model", model);
    RunPage<AntennaPagePage>(false, [](AntennaPagePage&) {});
    const auto model_ = std::find(reads.begin(), reads.end(), L"print,rcv/model");
    ASSERT_NE(model_, reads.end()) << ::testing::PrintToString(reads);
    // Steps over the remaining plain rcv/ reads, such as the board; the /ext/rcv/ probe has
    // another prefix and stops the loop.
    auto after = model_ + 1;
    while (after != reads.end() && after->rfind(L"print,rcv/", 0) == 0) ++after;
    ASSERT_NE(after, reads.end());
    EXPECT_EQ(*after, next);
    // Without emptying the cache the second run could be served from the first one's answers, and
    // its reads would be missing from the list.
    rig.receiver->EnableCache(false);  // the next run asks afresh
    rig.receiver->InvalidateCache(L"");
    rig.receiver->EnableCache(true);
  }
}

TEST_F(AntennaPage, OnBoardOem1TheTwinSystemTakesTheInputButtons) {
  Set(L"rcv/ver/board", L"OEM1_2");
  // The twin system starts off, so the first click turns it on and the second off again.
  Set(L"lock/hd", L"off");
  RunPage<AntennaPagePage>(false, [&](AntennaPagePage& page) {
    EXPECT_EQ(Inputs(page), "110");
    Click(page, IDC_ANT_TWIN);
    EXPECT_EQ(Inputs(page), "000");
    Click(page, IDC_ANT_TWIN);
    // Turning it off brings back the board's own limit, "110", and not all three buttons.
    EXPECT_EQ(Inputs(page), "110");
  });
}

TEST_F(AntennaPage, TheCurrentInputFollowsTheReceiverAtTheNextPoll) {
  RunPage<AntennaPagePage>(false, [&](AntennaPagePage& page) {
    EXPECT_EQ(page.GetDlgItemText(IDC_ANT_CURRENT), L"External");
    // An unchanged value leaves the edit alone: its selection survives.
    auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(IDC_ANT_CURRENT)->GetWidget());
    ASSERT_NE(edit, nullptr);
    // Setting the text of a QLineEdit clears its selection, so a surviving selection proves the
    // text was not set again.
    edit->setSelection(0, 3);
    NextPoll();
    // The queue must be empty first, or the selection would be checked before the poll's result
    // had been handled.
    ASSERT_TRUE(RunUntil([&] { return qwl::MessageQueue::Pending().empty(); }));
    EXPECT_TRUE(edit->hasSelectedText());

    Set(L"ant/curinp", L"int");
    NextPoll();
    EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_ANT_CURRENT) == L"Internal"; }));
  });
}

TEST_F(AntennaPage, AFailedPollKeepsTheTextAndTheNextPeriodAsksAgain) {
  RunPage<AntennaPagePage>(false, [&](AntennaPagePage& page) {
    ferrox::sim::Fault once = FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/ant/curinp", L"", L"{3,,busy}");
    // One failure only: the poll after it has to get a real answer.
    once.count = 1;
    // The worker's first poll, sent as the page opened, has its answer before the fault is set.
    ASSERT_TRUE(Settle());
    rig.sim.AddFault(once);
    // The receiver's value changes along with the fault, so "External" after the failed poll is
    // the kept text, and "Internal" can come only from the later one.
    Set(L"ant/curinp", L"int");
    NextPoll();
    qwl::MessageQueue::DispatchPending();
    EXPECT_EQ(page.GetDlgItemText(IDC_ANT_CURRENT), L"External");
    NextPoll();
    EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_ANT_CURRENT) == L"Internal"; }));
  });
}

TEST_F(AntennaPage, ClosingTheSheetWhileAPollWaitsEndsItAtOnce) {
  EXPECT_EQ(RunPage<AntennaPagePage>(false,
                          [&](AntennaPagePage&) {
                            // The poll gets no answer, so the worker is still waiting when the
                            // sheet is cancelled.
                            Set(L"ant/curinp", Answer::Silent());
                            NextPoll();
                          }),
            qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Opened(), 0u) << "the worker ended on the stop";
}

// The offset editor's own window is not in this version: its launcher seam stands in for it.
class OffsetEditor {
 public:
  // The editor hook is a static slot shared by all pages. The old value is saved in the
  // initialiser list, before the body replaces it, and the destructor puts it back so that later
  // tests do not inherit this editor.
  explicit OffsetEditor(AntennaPagePage::OffsetEditor editor) : m_saved(AntennaPagePage::Editor()) { AntennaPagePage::Editor() = editor; }
  ~OffsetEditor() { AntennaPagePage::Editor() = m_saved; }

 private:
  AntennaPagePage::OffsetEditor m_saved;
};

TEST_F(AntennaPage, AnOffsetEditedWithOkIsShownAndWritten) {
  OffsetEditor editor([](CTessanPropertyPage::ReceiverPtr, qwl::Window*, corvel::zqv::POS_NEH& offset) {
    // Three different numbers expose a swapped order: the structure is filled north first, but the
    // page shows and writes east first, giving 2, 1, 0.25.
    offset.north = 1;
    offset.east = 2;
    offset.height = 0.25;
    return int(qwl::IDOK);
  });
  EXPECT_EQ(RunPage<AntennaPagePage>(true,
                          [&](AntennaPagePage& page) {
                            EXPECT_EQ(page.GetDlgItemText(IDC_ANT_OFFSET), L"0.0000 m; 0.0000 m; 1.5000 m");
                            Click(page, IDC_ANT_OFFSET_EDIT);
                            EXPECT_EQ(page.GetDlgItemText(IDC_ANT_OFFSET), L"2.0000 m; 1.0000 m; 0.2500 m");
                          }),
            qwl::IDOK);
  EXPECT_EQ(Sent(), (std::vector<std::wstring>{L"set,lock/hd,on", L"set,ant/inp,auto",
                                               L"set,ref/ant/arpoffs,{2.000000,1.000000,0.250000}"}));
}

TEST_F(AntennaPage, AnOffsetEditCancelledChangesNothing) {
  OffsetEditor editor([](CTessanPropertyPage::ReceiverPtr, qwl::Window*, corvel::zqv::POS_NEH& offset) {
    // The editor has already changed the offset it was handed when it returns IDCANCEL, so the
    // page must go by the result and discard the 9.
    offset.height = 9;
    return int(qwl::IDCANCEL);
  });
  EXPECT_EQ(RunPage<AntennaPagePage>(true, [&](AntennaPagePage& page) { Click(page, IDC_ANT_OFFSET_EDIT); }), qwl::IDOK);
  EXPECT_EQ(Sent(), kAntennaWrites);
}

TEST_F(AntennaPage, ARefusedOffsetOrTwinReadHidesItAndLeavesItUnwritten) {
  Set(L"ref/ant/arpoffs", Answer::Error());
  Set(L"lock/hd", Answer::Error());
  EXPECT_EQ(RunPage<AntennaPagePage>(true,
                          [&](AntennaPagePage& page) {
                            // The edit button goes with the offset's text, as there is no value to
                            // start an edit from.
                            for (const qwl::UINT id : {IDC_ANT_OFFSET, IDC_ANT_OFFSET_EDIT, IDC_ANT_TWIN})
                              EXPECT_FALSE(page.GetDlgItem(int(id))->IsWindowVisible()) << id;
                          }),
            qwl::IDOK);
  // Of the three writes a full page makes, only the input remains; the refused settings must not
  // be written from defaults.
  EXPECT_EQ(Sent(), (std::vector<std::wstring>{L"set,ant/inp,auto"}));
}

TEST_F(AntennaPage, AReceiverThatStopsAnsweringEndsTheSheetAtTheFirstTimeOut) {
  Set(L"lock/hd", Answer::Silent());
  // A silent read ends only by its time-out, and DoModal blocks meanwhile, so the clock has to be
  // advanced alongside it.
  ferrox::test::TimeRunner time(rig.clock.clock(), UntilBox(L"print,lock/hd"));
  // The sheet is run directly because it must end by itself; no button is scripted, and IDCANCEL
  // comes from the time-out.
  CTrackingPositioningPS sheet(rig.receiver, nullptr);
  qwl::testing::ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"TrackingPositioning_AntPP, line 158");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Opened(), 1u);
  // Searching from position 0 backwards matches only a prefix, so this rejects commands that begin
  // with "set,": settings not fully read must not be written.
  for (const auto& command : Sent()) EXPECT_NE(command.rfind(L"set,", 0), 0u) << pellard::ustring(command).toUtf8();
  EXPECT_FALSE(Got(L"print,ref/ant/arpoffs")) << "one time-out, not one per function";
}

}  // namespace
}  // namespace tessanlib::testing
