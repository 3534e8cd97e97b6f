// The signals page on a real session over a pty: which signals it shows for the receiver's
// parameters and board, the linked-signal rules, and the exact writes of OK, the elements it
// does not show written back as read.
#include "satellites_fixture.h"
#include "tessanlib/satellites.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::satellites;

// Opens the satellites sheet on its signals page, lets a test look at rows or tap them, and closes
// the sheet with OK or Cancel. Receiver values and refusals are set before the page is opened,
// since the page fills itself from them; checks of the rows run while it is open, and checks of
// the commands afterwards on the list that Run returns. Signals are addressed by a number kept as
// the row's item data, because the row index shifts with the signals shown. Tests that must answer
// message boxes script the sheet themselves instead of using Run.
class SatellitesSignals : public SatellitesTest {
 protected:
  std::vector<std::wstring> Run(const std::function<void(CSatellites_SignalsPP&)>& action,
                                int button = qwl::IDOK) {
    // The cast is to a reference, so a page of another type throws instead of handing the action a
    // null page. The button defaults to OK; tests that are only about the display pass Cancel.
    return RunPage(
        L"Signals", [&](qwl::Window& page, ModalScript&) { action(dynamic_cast<CSatellites_SignalsPP&>(page)); },
        button);
  }
  static std::vector<std::wstring> Names(qwl::Window& page) {
    std::vector<std::wstring> names;
    for (const auto& [name, on] : Items(page, IDC_SIGNALS_LIST)) names.push_back(name);
    return names;
  }
  static bool Checked(CSatellites_SignalsPP& page, int id) {
    bool checked = false;
    // GetSignalCheck returns false for a signal that is not shown. Without this expectation a
    // missing row would look the same as an unchecked one.
    EXPECT_TRUE(page.GetSignalCheck(id, checked)) << id;
    return checked;
  }
  // Checks or unchecks the row of a signal as a tap on its box does.
  static void Tap(CSatellites_SignalsPP& page, int id, bool checked) {
    qwl::ListCtrl& list = List(page, IDC_SIGNALS_LIST);
    for (int row = 0; row < list.GetItemCount(); ++row) {
      if (list.GetItemData(row) == static_cast<std::uintptr_t>(id))
        list.SetCheck(row, checked ? qwl::TRUE : qwl::FALSE);
    }
  }
};

TEST_F(SatellitesSignals, TheBeiDouB2ListIsReadOnlyOnTheBoardsThatHaveIt) {
  // Deduction turns the literals into pointers, so names of different lengths give one pair type.
  // With KB32_1 in the OK test, kb32_7 also shows that the case of the board name does not matter.
  for (const auto& [board, read] :
       {std::pair{L"kb32_7", true}, std::pair{L"MBS_2", false}, std::pair{L"WQ4+", true}}) {
    rig.sim.SetValue(L"/par/rcv/ver/board", board);
    const auto sent = Run(
        [&](CSatellites_SignalsPP& page) {
          const auto names = Names(page);
          EXPECT_EQ(std::find(names.begin(), names.end(), L"BeiDou B2a") != names.end(), read);
        },
        qwl::IDCANCEL);
    // A position below the size means that the command was sent. On MBS_2 the list is not even
    // asked for, rather than read and then hidden.
    EXPECT_EQ(At(sent, L"print,lock/beidou/signal/b2") < std::ptrdiff_t(sent.size()), read) << pellard::ustring(board).toUtf8();
  }
}

TEST_F(SatellitesSignals, AListWithAnotherCountShowsItsSignalsOffAndARefusedOneNone) {
  // This parameter holds two elements, L1P and L2P. With only one in the reply neither is taken
  // from it, so signal 0 is off too although the element says on.
  rig.sim.SetValue(L"/par/lock/gps/pcode", L"{on}");
  Refuse(L"/par/lock/galileo/E5");
  const auto sent = Run([&](CSatellites_SignalsPP& page) {
    EXPECT_FALSE(Checked(page, 0));
    EXPECT_FALSE(Checked(page, 1));
    bool checked = false;
    // Called directly because Checked would report the hidden signal as a failure.
    EXPECT_FALSE(page.GetSignalCheck(10, checked)) << "Galileo E5a is not shown";
  });
  // OK still writes the other parameters, but the refused one had no value to send back.
  for (const std::wstring& c : Writes(sent, L"lock/"))
    EXPECT_EQ(c.find(L"galileo/E5"), std::wstring::npos) << pellard::ustring(c).toUtf8();
}

TEST_F(SatellitesSignals, LinkedSignalsFollowATapButNotTheFilling) {
  rig.sim.SetValue(L"/par/lock/gps/l2c", L"{off,on}");  // L2C-M without L2C-L, as read
  rig.sim.SetValue(L"/par/lock/qzss/l2c", L"{off,off}");
  Run(
      [&](CSatellites_SignalsPP& page) {
        EXPECT_FALSE(Checked(page, 3)) << "filling applies no rule";
        EXPECT_TRUE(Checked(page, 4));
        // Each tap starts from the state that the one before left: L1P off takes L2P off, then L2P
        // on brings L1P back.
        Tap(page, 0, false);
        EXPECT_FALSE(Checked(page, 1)) << "unchecking L1P unchecks L2P";
        Tap(page, 1, true);
        EXPECT_TRUE(Checked(page, 0)) << "checking L2P checks L1P";
        // The QZSS pair goes from {off,off} to {on,off}, then to {on,on}, and the last tap returns
        // it to {off,off}. The rule works one way: L2C-M needs L2C-L, not the reverse.
        Tap(page, 15, true);
        EXPECT_FALSE(Checked(page, 16)) << "QZSS L2C-L alone leaves L2C-M";
        Tap(page, 16, true);
        EXPECT_TRUE(Checked(page, 15));
        Tap(page, 15, false);
        EXPECT_FALSE(Checked(page, 16)) << "unchecking QZSS L2C-L unchecks L2C-M";
      },
      qwl::IDCANCEL);
}

// Every parameter in the write order; the elements the page does not show go back as read.
TEST_F(SatellitesSignals, OkWritesEveryShownParameterInOrderAndHiddenElementsAsRead) {
  rig.sim.SetValue(L"/par/rcv/ver/board", L"KB32_1");
  rig.sim.SetValue(L"/par/lock/gps/l1c", L"{on,off}");
  // Only the middle element belongs to a row, signal 13. The tap turns {on,off,on} into
  // {on,on,on}, and the outer two keep what was read.
  rig.sim.SetValue(L"/par/lock/galileo/E6", L"{on,off,on}");
  rig.sim.SetValue(L"/par/lock/beidou/signal/b2", L"{off,on,on}");
  const auto sent = Run([&](CSatellites_SignalsPP& page) {
    Tap(page, 13, true);  // Galileo E6
    Tap(page, 5, false);  // GPS L5
  });
  // Comparing whole vectors also fails on an extra write, a missing one or a changed order.
  EXPECT_EQ(Writes(sent, L"lock/"),
            (std::vector<std::wstring>{
                L"set,lock/gps/l1c,{on,off}",
                L"set,lock/gps/pcode,{on,on}",
                L"set,lock/gps/l2c,{on,on}",
                L"set,lock/gps/l5,{off,off}",
                L"set,lock/glo/pcode,{on,on}",
                L"set,lock/glo/l2c,on",
                L"set,lock/glo/l3,on",
                L"set,lock/galileo/E5,{on,on,off}",
                L"set,lock/galileo/E6,{on,on,on}",
                L"set,lock/beidou/b1c,on",
                L"set,lock/beidou/b2,on",
                L"set,lock/beidou/signal/b2,{off,on,on}",
                L"set,lock/beidou/b3,on",
                L"set,lock/waas/l5,on",
                L"set,lock/qzss/l1c,{off,on}",
                L"set,lock/qzss/l2c,{on,on}",
                L"set,lock/qzss/l5,{off,on}",
                L"set,lock/qzss/lex/pilot,on",
                L"set,lock/qzss/l6/sat,{193=y,194=y,195=y,196=y,197=y,198=y,199=y,200=y,201=y,202=y}",
            }));
}

TEST_F(SatellitesSignals, TheL6ListIsInAscendingNumbersAndItsCommandsWorkOnIt) {
  Profile("current.xml", Set("/par/lock/qzss/l6/sat", 193, 195));
  // Row 1 is satellite 194, so it must come up unchecked between 193 and 195.
  rig.sim.SetValue(L"/par/lock/qzss/l6/sat/194", L"n");
  const auto sent = Run([&](CSatellites_SignalsPP& page) {
    ASSERT_TRUE(page.HasL6List());
    const auto l6 = Items(page, IDC_L6_LIST);
    ASSERT_EQ(l6.size(), 3u);
    EXPECT_EQ(l6[0].first, CSatellitesRegistry::GetSatelliteLabel(193));
    EXPECT_FALSE(l6[1].second);
    // The two commands clear different lists: this one the L6 satellites, the next one the
    // signals.
    page.SendMessage(qwl::WM_COMMAND, ID_TRACK_NO_L6, 0);
    page.SendMessage(qwl::WM_COMMAND, ID_CHECK_NONE, 0);
    for (const auto& [name, on] : Items(page, IDC_SIGNALS_LIST))
      EXPECT_FALSE(on) << pellard::ustring(name).toUtf8();
  });
  EXPECT_LT(At(sent, L"set,lock/qzss/l6/sat,{193=n,194=n,195=n}"), std::ptrdiff_t(sent.size()));
  EXPECT_LT(At(sent, L"set,lock/gps/pcode,{off,off}"), std::ptrdiff_t(sent.size()));
}

TEST_F(SatellitesSignals, WithoutL6LocksThePageHasOneList) {
  Profile("old.xml");
  Run(
      [&](CSatellites_SignalsPP& page) {
        EXPECT_FALSE(page.HasL6List());
        // The second list is not created at all, not just hidden.
        EXPECT_EQ(page.GetDlgItem(IDC_L6_LIST), nullptr);
      },
      qwl::IDCANCEL);
}

TEST_F(SatellitesSignals, AnL6FlagOtherThanYesOrNoIsReportedAndEndsTheSheet) {
  rig.sim.SetValue(L"/par/lock/qzss/l6/sat/194", L"maybe");
  CSatellitesPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS").Do([&](qwl::Window&) { Show(sheet, L"Signals"); }).EndsByItself();
  // The box is answered with OK, after which the sheet closes without a click and DoModal returns
  // Cancel.
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"Satellites_SignalsPP"), 1);
}

// A refused write asks: Retry sends it again, Ignore goes on with the next one.
TEST_F(SatellitesSignals, ARefusedWriteCanBeRetriedOrIgnored) {
  Fault once = FaultOn(Fault::Kind::Error, L"/par/lock/glo/l3", L"set", L"RE003");
  // Only the first attempt is refused, so the retry goes through.
  once.count = 1;
  rig.sim.AddFault(once);
  Fault always = FaultOn(Fault::Kind::Error, L"/par/lock/waas/l5", L"set", L"RE003");
  rig.sim.AddFault(always);
  CSatellitesPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS")
      .Do([&](qwl::Window&) {
        Show(sheet, L"Signals");
        // Drops the commands of reading, so that the later Take holds only what OK sent.
        rig.Take();
      })
      .Click(qwl::IDOK);
  // The answers are used in write order: Retry for glo/l3, Ignore for waas/l5.
  script.OnMessageBox(qwl::IDRETRY);
  script.OnMessageBox(qwl::IDIGNORE);
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  const auto sets = Writes(rig.Take(), L"lock/");
  // Two sends are the refused one and its retry; the ignored command is sent once.
  EXPECT_EQ(std::count(sets.begin(), sets.end(), L"set,lock/glo/l3,on"), 2);
  EXPECT_EQ(std::count(sets.begin(), sets.end(), L"set,lock/waas/l5,on"), 1);
  EXPECT_EQ(sets.back().rfind(L"set,lock/qzss/l6/sat", 0), 0u) << "the writes after the ignored one go on";
}

}  // namespace
}  // namespace tessanlib::testing
