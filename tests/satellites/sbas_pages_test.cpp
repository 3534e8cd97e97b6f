// The two SBAS pages on a real session over a pty: the legacy page's channels and the new page's
// lists with SAIF satellites and channel 1's settings, with their exact writes.
#include <qwl/menu.h>

#include "satellites_fixture.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::satellites;

// Drives the SBAS page of the satellites sheet in its two forms, chosen by the firmware profile:
// the old one shows two channels, the current one satellite lists and channel 1's settings. Most
// tests set values or faults on the simulated receiver, act on the page through Run and compare
// the set commands sent after OK. The tests of refused input run the sheet themselves, because
// they press OK twice on the same sheet.
class SatellitesSbas : public SatellitesTest {
 protected:
  std::vector<std::wstring> Run(const std::function<void(qwl::Window&)>& action, int button = qwl::IDOK) {
    return RunPage(
        L"SBAS", [&](qwl::Window& page, ModalScript&) { action(page); }, button);
  }
};

class SatellitesSbasLegacy : public SatellitesSbas {
 protected:
  // The base constructor has already loaded the current profile; this one runs after it and
  // replaces that tree.
  SatellitesSbasLegacy() { Profile("old.xml"); }
};

TEST_F(SatellitesSbasLegacy, AChannelShowsItsSatelliteOrStandsOffWithItsControlsDisabled) {
  // One number holds both satellites, PRN * 100 + GPS: 12910 is PRN 129 used as GPS 10. Zero means
  // the channel is off.
  rig.sim.SetValue(L"/par/waas/1/sat", L"12910");
  rig.sim.SetValue(L"/par/waas/2/sat", L"0");
  Run(
      [&](qwl::Window& page) {
        const auto& ch1 = SbasChannelControls()[0];
        const auto& ch2 = SbasChannelControls()[1];
        EXPECT_TRUE(page.IsDlgButtonChecked(ch1.channel));
        EXPECT_EQ(page.GetDlgItemText(ch1.prn), L"129");
        EXPECT_EQ(page.GetDlgItemText(ch1.gps), L"10");
        EXPECT_FALSE(page.IsDlgButtonChecked(ch2.channel));
        // A channel that is off has no satellite to show, so its fields stand at PRN 120 and GPS
        // 1.
        EXPECT_EQ(page.GetDlgItemText(ch2.prn), L"120");
        EXPECT_EQ(page.GetDlgItemText(ch2.gps), L"1");
        // The channel's own check box is not in this list, as it is what turns the channel on
        // again.
        for (const int id :
             {ch2.prn, ch2.prnSpin, ch2.gps, ch2.gpsSpin, ch2.instead0, ch2.instead0Spin, ch2.iono}) {
          EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        }
        EXPECT_TRUE(page.GetDlgItem(ch1.iono)->IsWindowEnabled());
      },
      qwl::IDCANCEL);
}

TEST_F(SatellitesSbasLegacy, OkWritesBothChannelsAndTheNumberingInOrder) {
  rig.sim.SetValue(L"/par/waas/1/sat", L"13301");
  rig.sim.SetValue(L"/par/waas/2/sat", L"0");
  rig.sim.SetValue(L"/par/waas/numb", L"off");
  const auto sent = Run([&](qwl::Window& page) {
    // Tap toggles, so the values set above decide what each tap does: channel 2 goes on, the
    // numbering goes on and channel 1 goes off.
    Tap(page, SbasChannelControls()[1].channel);  // channel 2 on, with PRN 120 as GPS 1
    EXPECT_TRUE(page.GetDlgItem(SbasChannelControls()[1].prn)->IsWindowEnabled());
    Tap(page, IDC_SBAS_TRUE_NUMBERS);
    Tap(page, SbasChannelControls()[0].channel);  // channel 1 off
  });
  // Each channel writes its satellite, message type and ionosphere setting, and the numbering
  // comes last. Channel 1 is off and writes 0, but its other two settings still go out. Channel 2
  // writes 120 * 100 + 1 = 12001.
  EXPECT_EQ(Writes(sent, L"waas"),
            (std::vector<std::wstring>{L"set,waas/1/sat,0", L"set,waas/1/instead0,2", L"set,waas/1/ion,1",
                                       L"set,waas/2/sat,12001", L"set,waas/2/instead0,0", L"set,waas/2/ion,0",
                                       L"set,waas/numb,on"}));
}

TEST_F(SatellitesSbasLegacy, APrnOutsideItsRangeIsRefusedAndTheSheetStays) {
  CSatellitesPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS")
      .Do([&](qwl::Window&) {
        Show(sheet, L"SBAS");
        // Empties the log after the page has been read, so the next Take holds only what the
        // refused OK sent.
        rig.Take();
        // 139 is the first PRN past the upper end of the range; 138 below is the last one
        // accepted.
        PageOf(sheet, L"SBAS")->SetDlgItemText(SbasChannelControls()[0].prn, L"139");
      })
      .Click(qwl::IDOK)
      .Do([&](qwl::Window&) {
        EXPECT_TRUE(Writes(rig.Take(), L"waas").empty()) << "nothing is written";
        PageOf(sheet, L"SBAS")->SetDlgItemText(SbasChannelControls()[0].prn, L"138");
      })
      .Click(qwl::IDOK);
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
  // Only the first three digits, the PRN, are compared; the GPS number after them is left open.
  EXPECT_EQ(rig.sim.GetValue(L"/par/waas/1/sat").value_or(L"").substr(0, 3), L"138");
}

// Keeps the current profile that the fixture loads.
class SatellitesSbasNew : public SatellitesSbas {};

TEST_F(SatellitesSbasNew, TrackingListsSaifSatellitesAfterTheSbasOnesAndWritesEachSet) {
  // Two SBAS and two SAIF satellites make four rows, so row 3 is SAIF 184.
  Profile("current.xml", Set("/par/lock/waas/sat", 120, 121) + Set("/par/lock/qzss/saif", 183, 184));
  const auto sent = Run([&](qwl::Window& page) {
    EXPECT_EQ(Items(page, IDC_TRACK_LIST).size(), 4u);
    List(page, IDC_TRACK_LIST).SetCheck(3, qwl::FALSE);
  });
  // The rows of one list are split again into their two sets: the unchecked last row becomes the
  // second flag of the SAIF set and leaves the SBAS set at {y,y}. The empty prefix also shows that
  // no channel satellite or numbering is written here.
  EXPECT_EQ(Writes(sent, L""),
            (std::vector<std::wstring>{
                L"set,lock/waas/sat,{y,y}", L"set,lock/qzss/saif,{y,n}",
                L"set,pos/sbas/sat,{y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,"
                L"y,y,y,y,y,y,y,y,y,y}",
                L"set,waas/1/instead0,2", L"set,waas/1/ion,1"}));
}

TEST_F(SatellitesSbasNew, ARefusedSaifSetShowsSbasOnlyAndIsNotWritten) {
  Refuse(L"/par/lock/qzss/saif");
  // The 39 rows left are the SBAS satellites alone.
  const auto sent = Run([&](qwl::Window& page) { EXPECT_EQ(Items(page, IDC_TRACK_LIST).size(), 39u); });
  EXPECT_TRUE(Writes(sent, L"lock/qzss").empty());
  EXPECT_EQ(Writes(sent, L"lock/waas").size(), 1u);
}

TEST_F(SatellitesSbasNew, ARefusedPositioningSetDisablesItsListAndMenuOnly) {
  Refuse(L"/par/pos/sbas/sat");
  const auto sent = Run([&](qwl::Window& page) {
    EXPECT_FALSE(page.GetDlgItem(IDC_USE_LIST)->IsWindowEnabled());
    auto menu = qwl::LoadMenu(g_TessanLibApp.GetModuleState(), IDR_SBAS_NEW_MENU);
    qwl::MenuModel* popup = menu->GetSubMenu(0);
    // Runs the page's update handlers on the popup; the grayed state checked next comes from them.
    qwl::UpdateMenuCommands(&page, popup);
    EXPECT_TRUE(popup->GetMenuState(ID_USE_ALL, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED);
  });
  EXPECT_TRUE(Writes(sent, L"pos/sbas").empty());
  // The message type and ionosphere setting of channel 1 do not depend on the refused set.
  EXPECT_EQ(Writes(sent, L"waas/1").size(), 2u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(SatellitesSbasNew, MessageTypeAbove99IsRefused99IsWritten) {
  CSatellitesPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS")
      .Do([&](qwl::Window&) {
        Show(sheet, L"SBAS");
        PageOf(sheet, L"SBAS")->SetDlgItemText(IDC_SBAS_INSTEAD0, L"100");
        rig.Take();
      })
      .Click(qwl::IDOK)
      .Do([&](qwl::Window&) {
        // The refused value holds back the other sets too, not just channel 1's settings.
        EXPECT_TRUE(Writes(rig.Take(), L"").empty());
        PageOf(sheet, L"SBAS")->SetDlgItemText(IDC_SBAS_INSTEAD0, L"99");
      })
      .Click(qwl::IDOK);
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  const auto writes = Writes(rig.Take(), L"waas/1");
  EXPECT_NE(std::find(writes.begin(), writes.end(), L"set,waas/1/instead0,99"), writes.end());
}

TEST_F(SatellitesSbasNew, AnIonoReplyOtherThanOneOrTwoSelectsNone) {
  rig.sim.SetValue(L"/par/waas/1/ion", L"7");
  const auto sent = Run([&](qwl::Window& page) { EXPECT_EQ(page.GetDlgItemText(IDC_SBAS_IONO), L"None"); });
  // The page was not touched, yet OK writes what it shows: the 7 read becomes None and goes back
  // as 0.
  EXPECT_EQ(Writes(sent, L"waas/1/ion"), std::vector<std::wstring>{L"set,waas/1/ion,0"});
}

}  // namespace
}  // namespace tessanlib::testing
