// The advanced tracking page and its anti-jamming dialog: the update intervals and their steps,
// the code multipath list by firmware, what the receiver does not answer, Nightshift and the soft
// reset the sheet makes after it, and the anti-jamming record written on the sheet's OK only.
#include <qwl/combobox.h>

#include "qwl/harness/modal_script.h"
#include "support/time_runner.h"
#include "tessanlib/tracking/TrackingPositioning_AdvPP.h"
#include "tracking_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::tracking;
using qwl::testing::ModalScript;
using AdvancedPagePage = CTrackingPositioning_AdvPP;

// The page's writes with the simulated receiver's tree, in the write order.
const std::vector<std::wstring> kAdvancedPagePageWrites = {
    L"set,raw/msint,100",         L"set,pos/msint,100",         L"set,ajm/mode,auto",  L"set,raw/corr/ca/code,mpnew",
    L"set,raw/corr/ca/carrier,mpnew", L"set,opts/nshift,off", L"set,raw/clp/qll,on", L"set,pos/rtk/asp,on"};

// Compares whole command texts, and a "from" that is not in the list changes nothing. The list is
// taken by value, so the shared constants stay as they are.
std::vector<std::wstring> Replaced(std::vector<std::wstring> writes, const std::wstring& from, const std::wstring& to) {
  for (std::wstring& w : writes) {
    if (w == from) w = to;
  }
  return writes;
}
// Matches by prefix, so "set,ajm/" would drop the mode together with channel writes, and
// "set,raw/corr/ca/code" drops the code write whatever its value.
std::vector<std::wstring> AdvancedPageWithout(std::vector<std::wstring> writes, const std::wstring& prefix) {
  std::erase_if(writes, [&](const std::wstring& w) { return w.rfind(prefix, 0) == 0; });
  return writes;
}

// The step is both the lower limit and the divisor: RateBox(50) reads "from 50 to 5000" and
// "divisible by 50".
std::wstring RateBox(int step) {
  return pellard::ustring::format(
      L"The update rate value should fall in range from %d to 5000. It also should be divisible by %d.", step, step);
}

class TrackingAdvancedPage : public TrackingPageTest {
 protected:
  static std::vector<std::wstring> Entries(qwl::Window& window, int id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(window.GetDlgItem(id));
    std::vector<std::wstring> entries;
    for (int i = 0; i < combo->GetCount(); ++i) entries.push_back(combo->GetLBText(i));
    return entries;
  }
  // -1 means that no entry is selected, which is how the page shows a mode its list lacks.
  static int Selection(qwl::Window& window, int id) {
    return dynamic_cast<qwl::ComboBox*>(window.GetDlgItem(id))->GetCurSel();
  }
};

struct IntervalCase {
  const wchar_t* reported;  // raw/msint as the receiver has it
  const wchar_t* typed;
  int step;  // 0: accepted
};
// With 100 reported the step is 50: 75 leaves 25 over, 5050 is a multiple but exceeds 5000, and 0
// is a multiple but lies below the step. With 20 reported the step is 20, so 40 passes and 30 does
// not. Reports of 0 and -5 let 7 and 1 through.
const IntervalCase kIntervals[] = {
    {L"100", L"50", 0},   {L"100", L"100", 0},  {L"100", L"5000", 0}, {L"100", L"25", 50},
    {L"100", L"75", 50},  {L"100", L"5050", 50}, {L"100", L"0", 50},   {L"100", L"-50", 50},
    // A receiver that runs faster than the usual step sets the step itself.
    {L"20", L"40", 0},    {L"20", L"30", 20},   {L"20", L"20", 0},    {L"0", L"7", 0},
    {L"-5", L"1", 0},
};

TEST_F(TrackingAdvancedPage, AnIntervalMustBeAMultipleOfItsStepUpTo5000) {
  for (const IntervalCase& c : kIntervals) {
    SCOPED_TRACE(pellard::ustring(c.reported).toUtf8() + " " + pellard::ustring(c.typed).toUtf8());
    // The interval is set before the sheet opens, since the page takes its step from the value it
    // reads then.
    Set(L"raw/msint", c.reported);
    // With false the sheet is not ended by OK, so the check is called directly and nothing may be
    // sent even for an accepted interval.
    RunPage<AdvancedPagePage>(
        false,
        [&](AdvancedPagePage& page) {
          page.SetDlgItemText(IDC_ADV_RAW, c.typed);
          EXPECT_EQ(page.OnKillActive() != qwl::FALSE, c.step == 0);
          if (c.step != 0) {
            EXPECT_EQ(qwl::Window::GetFocus(), page.GetDlgItem(IDC_ADV_RAW));
          }
        },
        c.step == 0 ? std::vector<std::wstring>{} : std::vector<std::wstring>{RateBox(c.step)});
    EXPECT_TRUE(Sent().empty());
  }
}

// The step is the shortest interval the receiver's model supports (the models' table, 50 ms for
// a model it lacks): a receiver that supports 10 ms is set to it, and the simulated receiver of
// that model takes it.
struct AdvancedPageModelCase {
  const wchar_t* model;
  int edit;
  const wchar_t* typed;
  int step;  // 0: accepted and written
};
// Model names match without regard to case, as "arvex q5" shows. With step 10, 30 passes, 15 is no
// multiple and 5 is too short. KLT8 accepts 60, which is no multiple of 50, so its step is not the
// one used for unknown models.
const AdvancedPageModelCase kModelSteps[] = {
    {L"ARVEX_Q4", IDC_ADV_RAW, L"50", 0},  {L"ARVEX_Q4", IDC_ADV_RAW, L"10", 50}, {L"ARVEX_Q4", IDC_ADV_POS, L"20", 50},
    {L"Arvex Q5", IDC_ADV_RAW, L"10", 0},  {L"arvex q5", IDC_ADV_POS, L"10", 0},  {L"Arvex Q5", IDC_ADV_RAW, L"30", 0},
    {L"Arvex Q5", IDC_ADV_RAW, L"15", 10}, {L"Arvex Q5", IDC_ADV_POS, L"5", 10},  {L"WQ-7", IDC_ADV_POS, L"10", 0},
    {L"NODE-W8", IDC_ADV_RAW, L"20", 0},   {L"NODE-W8", IDC_ADV_RAW, L"10", 20},  {L"KLT8", IDC_ADV_POS, L"60", 0},
    // A mask names whole models: a longer name is another model.
    {L"WQ-7 Pro", IDC_ADV_RAW, L"10", 50},
};

TEST_F(TrackingAdvancedPage, TheStepIsTheShortestIntervalTheModelSupports) {
  for (const AdvancedPageModelCase& c : kModelSteps) {
    const bool raw = c.edit == IDC_ADV_RAW;
    SCOPED_TRACE(pellard::ustring(c.model).toUtf8() + (raw ? " raw " : " pos ") + pellard::ustring(c.typed).toUtf8());
    Set(L"rcv/model", c.model);
    const int result = RunPage<AdvancedPagePage>(
        true, [&](AdvancedPagePage& page) { page.SetDlgItemText(c.edit, c.typed); },
        c.step == 0 ? std::vector<std::wstring>{} : std::vector<std::wstring>{RateBox(c.step)});
    const std::wstring path = raw ? L"raw/msint" : L"pos/msint";
    if (c.step == 0) {
      EXPECT_EQ(result, qwl::IDOK);
      EXPECT_EQ(Sent(), AfterAntenna(Replaced(kAdvancedPagePageWrites, L"set," + path + L",100", L"set," + path + L"," + c.typed)));
      // The value is read back from the simulated receiver's tree, since a sent command might
      // still have been refused.
      EXPECT_EQ(rig.sim.GetValue(L"/par/" + path), std::optional<std::wstring>(c.typed));
      // Other refused commands are tolerated; only a refused "set," counts as a failure.
      for (const auto& refused : rig.sim.Refused()) EXPECT_NE(refused.text.rfind(L"set,", 0), 0u) << pellard::ustring(refused.text).toUtf8();
    } else {
      EXPECT_TRUE(stayed);
      EXPECT_TRUE(Sent().empty());
    }
    // An accepted interval stays in the simulated receiver. Left at 10, it would be read by the
    // next case, whose expected writes start from 100.
    Set(path, L"100");
  }
}

TEST_F(TrackingAdvancedPage, OkWithARefusedIntervalKeepsTheUserAndSendsNothing) {
  for (const auto& [edit, typed] : {std::pair{IDC_ADV_RAW, L"75"}, std::pair{IDC_ADV_POS, L"5050"},
                                   std::pair{IDC_ADV_POS, L"fast"}}) {
    SCOPED_TRACE(pellard::ustring(typed).toUtf8());
    const bool number = typed[0] != L'f';
    RunPage<AdvancedPagePage>(
        true, [&](AdvancedPagePage& page) { page.SetDlgItemText(edit, typed); },
        {number ? RateBox(50) : std::wstring()});
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(TrackingAdvancedPage, OkWritesEverySettingInOrderAndAPageNeverShownNothing) {
  // One changed field still sends the whole list, in its fixed order.
  EXPECT_EQ(RunPage<AdvancedPagePage>(true, [](AdvancedPagePage& page) { page.SetDlgItemText(IDC_ADV_POS, L"200"); }), qwl::IDOK);
  EXPECT_EQ(Sent(), AfterAntenna(Replaced(kAdvancedPagePageWrites, L"set,pos/msint,100", L"set,pos/msint,200")));
  // This sheet opens on the antenna page; the advanced page stays unopened and adds no write of
  // its own.
  EXPECT_EQ(RunPage<CTrackingPositioning_AntPP>(true, [](CTrackingPositioning_AntPP&) {}), qwl::IDOK);
  EXPECT_EQ(Sent(), kAntennaWrites);
}

// Without the firmware version the intervals were never read: they are neither checked nor
// written, and the anti-jamming settings are left out with them.
TEST_F(TrackingAdvancedPage, IntervalsThatWereNotReadAreNeitherCheckedNorWritten) {
  Set(L"rcv/ver/main", Answer::Error());
  EXPECT_EQ(RunPage<AdvancedPagePage>(true,
                          [](AdvancedPagePage& page) {
                            for (const qwl::UINT id : {IDC_ADV_RAW, IDC_ADV_POS, IDC_ADV_ANTI_JAMMING})
                              EXPECT_FALSE(Enabled(page, int(id))) << id;
                            EXPECT_TRUE(page.OnKillActive());
                          }),
            qwl::IDOK);
  // Three of the eight writes fall away: both intervals and the anti-jamming mode. The code write
  // remains even though the firmware version, which decides its list, was not read.
  EXPECT_EQ(Sent(), AfterAntenna(AdvancedPageWithout(AdvancedPageWithout(AdvancedPageWithout(kAdvancedPagePageWrites, L"set,ajm/"), L"set,raw/msint"), L"set,pos/msint")));
}

struct FirmwareCase {
  const wchar_t* firmware;
  const wchar_t* current;
  std::vector<std::wstring> entries;
  // Index into entries, -1 for a current mode that has no entry.
  int selection;
  // False when the code write is left out, so the receiver keeps its own mode.
  bool written;
};
const std::vector<std::wstring> kTwo = {L"Code multipath reduction disabled", L"Code multipath reduction enabled"};
const std::vector<std::wstring> kThree = {L"Code multipath reduction disabled", L"Code multipath reduction enabled",
                                          L"Code multipath reduction enabled for GLONASS"};
// 5.5.0 offers the GLONASS entry and 5.4.9 does not, so "mpglo" is entry 2 on the one and
// unselected on the other. "mpnew2" has no entry and is not taken for "mpnew", which it starts
// with.
const FirmwareCase kFirmware[] = {
    {L"5.4.1 Mar,02,2026", L"mpnew", kTwo, 1, true},
    {L"5.4.9 Mar,02,2026", L"mpglo", kTwo, -1, false},
    {L"5.5.0 Mar,02,2026", L"mpglo", kThree, 2, true},
    {L"5.5.0 Mar,02,2026", L"mpnew2", kThree, -1, false},
};

TEST_F(TrackingAdvancedPage, TheCodeMultipathListFollowsTheFirmwareAndKeepsAModeItCannotOffer) {
  for (const FirmwareCase& c : kFirmware) {
    SCOPED_TRACE(pellard::ustring(c.firmware).toUtf8() + " " + pellard::ustring(c.current).toUtf8());
    Set(L"rcv/ver/main", c.firmware);
    Set(L"raw/corr/ca/code", c.current);
    RunPage<AdvancedPagePage>(true, [&](AdvancedPagePage& page) {
      EXPECT_EQ(Entries(page, IDC_ADV_CODE), c.entries);
      EXPECT_EQ(Selection(page, IDC_ADV_CODE), c.selection);
    });
    const std::wstring code = L"set,raw/corr/ca/code," + std::wstring(c.current);
    // The first replacement puts in the current mode; where nothing is selected, the entire code
    // write is then taken out.
    const auto writes = Replaced(kAdvancedPagePageWrites, L"set,raw/corr/ca/code,mpnew", code);
    EXPECT_EQ(Sent(), AfterAntenna(c.written ? writes : AdvancedPageWithout(writes, L"set,raw/corr/ca/code")));
  }
}

TEST_F(TrackingAdvancedPage, AGlonassModeTheListCannotOfferIsWrittenOnceTheUserPicksAnEntry) {
  Set(L"raw/corr/ca/code", L"mpglo");
  // Picking entry 0, the disabled reduction, gives the page a mode it can write, which the
  // receiver knows as "normal".
  RunPage<AdvancedPagePage>(true, [](AdvancedPagePage& page) { qwl::testing::PickCombo(page, IDC_ADV_CODE, 0); });
  EXPECT_EQ(Sent(), AfterAntenna(Replaced(kAdvancedPagePageWrites, L"set,raw/corr/ca/code,mpnew", L"set,raw/corr/ca/code,normal")));
}

TEST_F(TrackingAdvancedPage, GroupsTheReceiverDoesNotAnswerAreDisabledAndNotWritten) {
  struct Case {
    const wchar_t* path;
    int control;
    const wchar_t* left;  // the writes left out
  };
  const Case cases[] = {
      {L"ajm/mode", IDC_ADV_ANTI_JAMMING, L"set,ajm/"},
      {L"raw/corr/ca/code", IDC_ADV_CODE, L"set,raw/corr/ca/code"},
      {L"raw/corr/ca/carrier", IDC_ADV_CARRIER, L"set,raw/corr/ca/carrier"},
      {L"opts/nshift", IDC_ADV_NIGHTSHIFT, L"set,opts/nshift"},
      {L"raw/clp/qll", IDC_ADV_QLL, L"set,raw/clp/qll"},
      {L"pos/rtk/asp", IDC_ADV_SPOOFING, L"set,pos/rtk/asp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.path).toUtf8());
    // The error of the previous case must be cleared first, or its group would be missing from
    // this case's writes too.
    rig.sim.ClearFaults();
    // The fault covers reading alone. A "set" could still be answered, so its absence is the
    // page's own choice.
    Set(c.path, Answer::Error(), L"print");
    EXPECT_EQ(RunPage<AdvancedPagePage>(true, [&](AdvancedPagePage& page) { EXPECT_FALSE(Enabled(page, c.control)); }), qwl::IDOK);
    EXPECT_EQ(Sent(), AfterAntenna(AdvancedPageWithout(kAdvancedPagePageWrites, c.left)));
  }
}

// A write that gets no answer is reported and ends the sheet with Cancel; what was written before
// it stays written, nothing after it is sent.
TEST_F(TrackingAdvancedPage, AWriteWithoutAnswerEndsTheSheetWithCancel) {
  Set(L"opts/nshift", Answer::Silent(), L"set");
  // Runs the rig's clock while the sheet waits for the missing answer, so it has to exist before
  // RunPage starts.
  ferrox::test::TimeRunner time(rig.clock.clock(), UntilBox(L"set,opts/nshift,off"));
  EXPECT_EQ(RunPage<AdvancedPagePage>(true, [](AdvancedPagePage&) {}, {L"TrackingPositioning_AdvPP, line 143"}), qwl::IDCANCEL);
  std::vector<std::wstring> sent = Sent();
  // Queries of ant/curinp are taken out, so that their number and place do not affect the
  // comparison.
  std::erase(sent, L"print,ant/curinp");
  // Six writes: the unanswered Nightshift write is the sixth and was itself sent, while the two
  // after it, raw/clp/qll and pos/rtk/asp, were not.
  EXPECT_EQ(sent, AfterAntenna({kAdvancedPagePageWrites.begin(), kAdvancedPagePageWrites.begin() + 6}));
}

struct NightshiftCase {
  const char* name;
  bool toggle;
  std::optional<int> answer;  // the box shows and gets this answer
  int result;
};
// Answering No still lets the sheet end with OK and the new Nightshift value be written; it
// declines the reset, not the change.
const NightshiftCase kNightshift[] = {
    {"Unchanged", false, std::nullopt, qwl::IDOK},
    {"ToggledNo", true, qwl::IDNO, qwl::IDOK},
    {"ToggledYes", true, qwl::IDYES, 4},
};

class TrackingAdvancedNightshift : public TrackingAdvancedPage, public ::testing::WithParamInterface<NightshiftCase> {};

TEST_P(TrackingAdvancedNightshift, AChangedSwitchAsksForTheSoftResetWhichTheSheetMakes) {
  const NightshiftCase& c = GetParam();
  const int result = RunPage<AdvancedPagePage>(
      true,
      [&](AdvancedPagePage& page) {
        // Spoofing is switched in each case, so "Unchanged" also shows that another changed
        // setting does not bring up the question.
        Click(page, IDC_ADV_SPOOFING);
        if (c.toggle) Click(page, IDC_ADV_NIGHTSHIFT);
      },
      {}, [&](ModalScript& script) {
        if (c.answer) script.OnMessageBox(*c.answer, L"soft reset. Proceed?");
      });
  EXPECT_EQ(result, c.result);
  std::vector<std::wstring> writes = Replaced(kAdvancedPagePageWrites, L"set,pos/rtk/asp,on", L"set,pos/rtk/asp,off");
  if (c.toggle) writes = Replaced(writes, L"set,opts/nshift,off", L"set,opts/nshift,on");
  // The reset comes after the last setting, so that the settings have been sent before the
  // receiver is reset.
  if (c.result == 4) writes.insert(writes.end(), {L"print,/cur/term", L"set,reset,yes"});
  std::vector<std::wstring> sent = Sent();
  std::erase(sent, L"print,ant/curinp");
  EXPECT_EQ(sent, AfterAntenna(writes));
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TrackingAdvancedNightshift, ::testing::ValuesIn(kNightshift),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the anti-jamming dialog --------------------------------------------------------------------

const std::vector<std::wstring> kSixModes = {L"GPS", L"GLONASS", L"L1", L"L2", L"Auto", L"Off"};

// Manual is added last, so it is entry 6 behind the six fixed modes; the tests below pick it by
// that index.
std::vector<std::wstring> WithManual() {
  std::vector<std::wstring> modes = kSixModes;
  modes.push_back(L"Manual");
  return modes;
}

TEST_F(TrackingAdvancedPage, ManualIsOfferedOnTheBoardsThatHaveIt) {
  struct Case {
    const wchar_t* board;
    std::vector<std::wstring> modes;
  };
  for (const Case& c : {Case{L"HZ5_1.0", WithManual()}, Case{L"h2z5", WithManual()}, Case{L"MBS_2.1", kSixModes}}) {
    SCOPED_TRACE(pellard::ustring(c.board).toUtf8());
    Set(L"rcv/ver/board", c.board);
    std::vector<std::wstring> modes;
    RunPage<AdvancedPagePage>(
        false, [](AdvancedPagePage& page) { Click(page, IDC_ADV_ANTI_JAMMING); }, {},
        [&](ModalScript& script) {
          // The steps are set up beforehand because the click that opens the dialog does not
          // return until the dialog ends.
          script.OnDialog("CAntiJammingDlg")
              .Do([&](qwl::Window& dlg) {
                modes = Entries(dlg, IDC_AJ_MODE);
                EXPECT_EQ(Selection(dlg, IDC_AJ_MODE), 4);  // Auto
                for (const qwl::UINT id : kAjChannelBoxes) EXPECT_FALSE(dlg.GetDlgItem(int(id))->IsWindowVisible());
              })
              .PickCombo(IDC_AJ_MODE, int(c.modes.size()) - 1)
              .End(qwl::IDCANCEL);
        });
    EXPECT_EQ(modes, c.modes);
  }
}

TEST_F(TrackingAdvancedPage, ManualShowsTheChannelsWithThoseNotAnsweredDisabledAndWritesOnlyTheAnswered) {
  Set(L"rcv/ver/board", L"HZ5_1.0");
  // Three of the five channels answer with an error, leaving L1 and L2 of GPS.
  for (const wchar_t* path : {L"ajm/chan/gps/l5", L"ajm/chan/gln/l1", L"ajm/chan/gln/l2"}) Set(path, Answer::Error());
  RunPage<AdvancedPagePage>(
      true, [](AdvancedPagePage& page) { Click(page, IDC_ADV_ANTI_JAMMING); }, {},
      [&](ModalScript& script) {
        // Manual is picked, the second channel is clicked off, and the mode goes to GPS and back
        // to Manual. The switched channel must survive that detour, though its group is hidden in
        // between.
        script.OnDialog("CAntiJammingDlg")
            .PickCombo(IDC_AJ_MODE, 6)
            .Do([](qwl::Window& dlg) {
              for (const qwl::UINT id : {IDC_AJ_GPS_GROUP, IDC_AJ_GLONASS_GROUP})
                EXPECT_TRUE(dlg.GetDlgItem(int(id))->IsWindowVisible());
              for (std::size_t i = 0; i < std::size(kAjChannelBoxes); ++i) {
                EXPECT_TRUE(dlg.GetDlgItem(int(kAjChannelBoxes[i]))->IsWindowVisible());
                // The first two boxes are gps/l1 and gps/l2, the answered ones. An unanswered
                // channel is shown but disabled.
                EXPECT_EQ(Enabled(dlg, int(kAjChannelBoxes[i])), i < 2) << i;
              }
            })
            .Click(int(kAjChannelBoxes[1]))
            .Do([](qwl::Window& dlg) { qwl::testing::PickCombo(dlg, IDC_AJ_MODE, 0); })
            .Do([](qwl::Window& dlg) { EXPECT_FALSE(dlg.GetDlgItem(IDC_AJ_GPS_GROUP)->IsWindowVisible()); })
            .PickCombo(IDC_AJ_MODE, 6)
            .Command(qwl::IDOK);
      });
  std::vector<std::wstring> writes = Replaced(kAdvancedPagePageWrites, L"set,ajm/mode,auto", L"set,ajm/mode,manual");
  // begin() + 3 is the place right behind ajm/mode, the third write, so the channels follow the
  // mode they belong to.
  writes.insert(writes.begin() + 3, {L"set,ajm/chan/gps/l1,on", L"set,ajm/chan/gps/l2,off"});
  EXPECT_EQ(Sent(), AfterAntenna(writes));
}

// A receiver in manual mode on a board without it: nothing selected, and OK keeps the mode and
// writes the answered channels back.
TEST_F(TrackingAdvancedPage, AManualModeTheBoardDoesNotOfferIsKeptWithItsChannels) {
  Set(L"ajm/mode", L"manual");
  Set(L"ajm/chan/gln/l2", Answer::Error());
  RunPage<AdvancedPagePage>(
      true, [](AdvancedPagePage& page) { Click(page, IDC_ADV_ANTI_JAMMING); }, {},
      [&](ModalScript& script) {
        script.OnDialog("CAntiJammingDlg")
            .Do([](qwl::Window& dlg) {
              EXPECT_EQ(Entries(dlg, IDC_AJ_MODE), kSixModes);
              EXPECT_EQ(Selection(dlg, IDC_AJ_MODE), -1);
            })
            .Command(qwl::IDOK);
      });
  std::vector<std::wstring> writes = Replaced(kAdvancedPagePageWrites, L"set,ajm/mode,auto", L"set,ajm/mode,manual");
  // Four channels: gln/l2 gave an error on reading and is left out.
  writes.insert(writes.begin() + 3, {L"set,ajm/chan/gps/l1,on", L"set,ajm/chan/gps/l2,on", L"set,ajm/chan/gps/l5,on",
                                     L"set,ajm/chan/gln/l1,on"});
  EXPECT_EQ(Sent(), AfterAntenna(writes));
}

// The dialog edits the page's record only on its OK, and the page writes it on the sheet's OK only.
TEST_F(TrackingAdvancedPage, TheDialogsChoiceIsKeptOnlyOnItsOkAndSentOnlyOnTheSheetsOk) {
  struct Case {
    // The command that closes the dialog. sheetOk does the same for the sheet around it, and
    // changed says whether the page's record should differ afterwards.
    qwl::UINT dialogEnd;
    bool sheetOk;
    bool changed;
  };
  // With the dialog cancelled the sheet still sends its list, with the mode as read. With OK in
  // the dialog but not on the sheet, the page's record changes and nothing goes to the receiver.
  for (const Case& c : {Case{qwl::IDCANCEL, true, false}, Case{qwl::IDOK, false, true}, Case{qwl::IDOK, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.dialogEnd << " " << c.sheetOk);
    AntiJammingStruct before, after;
    RunPage<AdvancedPagePage>(
        c.sheetOk,
        [&](AdvancedPagePage& page) {
          // The click returns after the dialog has closed, so the two copies hold the record from
          // either side of it.
          before = page.AntiJamming();
          Click(page, IDC_ADV_ANTI_JAMMING);
          after = page.AntiJamming();
        },
        {}, [&](ModalScript& script) { script.OnDialog("CAntiJammingDlg").PickCombo(IDC_AJ_MODE, 5).Command(c.dialogEnd); });
    EXPECT_EQ(after == before, !c.changed);
    if (c.changed) {
      EXPECT_EQ(after.mode, corvel::zqv::AntiJamming::OFF);
    }
    const auto writes = c.changed ? Replaced(kAdvancedPagePageWrites, L"set,ajm/mode,auto", L"set,ajm/mode,off") : kAdvancedPagePageWrites;
    EXPECT_EQ(Sent(), c.sheetOk ? AfterAntenna(writes) : std::vector<std::wstring>{});
  }
}

}  // namespace
}  // namespace tessanlib::testing
