// The whole satellites sheet over a pty: every page visited, one thing changed on each, OK; the
// receiver gets exactly these commands in page order, under the C locale and a comma-decimal one.
#include <QCoreApplication>

#include "satellites_fixture.h"
#include "support/locale_guard.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::satellites;

// "{y,y,...}" of n flags, those at the places given "n".
std::wstring WholeSheetFlags(int n, std::initializer_list<int> off = {}) {
  std::wstring text = L"{";
  for (int i = 0; i < n; ++i) {
    const bool no = std::find(off.begin(), off.end(), i) != off.end();
    text += (i ? L"," : L"") + std::wstring(no ? L"n" : L"y");
  }
  return text + L"}";
}

std::vector<std::wstring> ExpectedOk() {
  return {
      // Constellations: GLONASS unchecked; the pair read back before each of its writes.
      L"print,pos/sys",
      L"set,pos/sys,{on,on}",
      L"print,pos/sys",
      L"set,pos/sys,{on,off}",
      L"set,pos/navsys/galileo,on",
      L"set,pos/navsys/beidou,on",
      L"set,pos/navsys/sbas,on",
      L"set,pos/navsys/qzss,on",
      L"set,pos/navsys/irnss,on",
      // Signals: GPS L5 unchecked.
      L"set,lock/gps/l1c,{off,on}",
      L"set,lock/gps/pcode,{on,on}",
      L"set,lock/gps/l2c,{on,on}",
      L"set,lock/gps/l5,{off,off}",
      L"set,lock/glo/pcode,{on,on}",
      L"set,lock/glo/l2c,on",
      L"set,lock/glo/l3,on",
      L"set,lock/galileo/E5,{on,on,off}",
      L"set,lock/galileo/E6,{off,on,off}",
      L"set,lock/beidou/b1c,on",
      L"set,lock/beidou/b2,on",
      L"set,lock/beidou/b3,on",
      L"set,lock/waas/l5,on",
      L"set,lock/qzss/l1c,{off,on}",
      L"set,lock/qzss/l2c,{on,on}",
      L"set,lock/qzss/l5,{off,on}",
      L"set,lock/qzss/lex/pilot,on",
      L"set,lock/qzss/l6/sat,{193=y,194=y,195=y,196=y,197=y,198=y,199=y,200=y,201=y,202=y}",
      // GPS: satellite 1 not tracked.
      L"set,lock/gps/sat," + WholeSheetFlags(32, {0}),
      L"set,pos/gps/sat," + WholeSheetFlags(32),
      // GLONASS: "Don't use any satellites".
      L"set,lock/glo/fcn," + WholeSheetFlags(14),
      L"set,pos/glo/fcn," + WholeSheetFlags(14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
      // Galileo: "Don't track any satellites".
      L"set,lock/galileo/sat," +
          WholeSheetFlags(36, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                     18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}),
      L"set,pos/galileo/sat," + WholeSheetFlags(36),
      // BeiDou: GEO 1 not used.
      L"set,lock/beidou/sat," + WholeSheetFlags(63),
      L"set,pos/beidou/geo/sat," + WholeSheetFlags(5, {0}),
      L"set,pos/beidou/meo/sat," + WholeSheetFlags(58),
      // SBAS: message type 0 read as 5.
      L"set,lock/waas/sat," + WholeSheetFlags(39),
      L"set,lock/qzss/saif," + WholeSheetFlags(10),
      L"set,pos/sbas/sat," + WholeSheetFlags(39),
      L"set,waas/1/instead0,5",
      L"set,waas/1/ion,1",
      // QZSS: 193 not tracked.
      L"set,lock/qzss/sat," + WholeSheetFlags(10, {0}),
      L"set,pos/qzss/sat," + WholeSheetFlags(10),
      // NavIC: 14 not used.
      L"set,lock/irnss/sat," + WholeSheetFlags(14),
      L"set,pos/irnss/sat," + WholeSheetFlags(14, {13}),
      // OmniSTAR: VBS engine off.
      L"set,omni/vbs/engine,off",
      L"set,omni/hp/engine,on",
      L"set,omni/hp/waitvbs,on",
      L"set,omni/beam/cfnom,1545905000",
      L"set,omni/beam/srnom,2438",
      // L-band: service None; its engine switch comes last and stands.
      L"set,omni/hp/engine,off",
      L"set,lband/service,none",
  };
}

class SatellitesWholeSheet : public SatellitesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SatellitesWholeSheet, EveryPageVisitedAndChangedWritesExactlyItsCommandsInPageOrder) {
  std::optional<ferrox::test::CommaLocale> comma;
  if (GetParam()) {
    comma.emplace();
    ASSERT_TRUE(comma->active()) << "de_DE.UTF-8 is missing";
  }
  CSatellitesPS sheet(rig.receiver, nullptr);
  std::vector<std::wstring> visited;
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS")
      .Do([&](qwl::Window&) {
        ASSERT_EQ(sheet.GetPageCount(), 11);
        List(*PageOf(sheet, L"Constellations"), IDC_SYSTEMS_LIST).SetCheck(1, qwl::FALSE);
        Show(sheet, L"Signals");
        auto& signalPage = *PageOf<CSatellites_SignalsPP>(sheet, L"Signals");
        for (int row = 0; row < List(signalPage, IDC_SIGNALS_LIST).GetItemCount(); ++row) {
          if (List(signalPage, IDC_SIGNALS_LIST).GetItemData(row) == 5)
            List(signalPage, IDC_SIGNALS_LIST).SetCheck(row, 0);
        }
        Show(sheet, L"GPS");
        List(*PageOf(sheet, L"GPS"), IDC_TRACK_LIST).SetCheck(0, qwl::FALSE);
        Show(sheet, L"GLONASS");
        PageOf(sheet, L"GLONASS")->SendMessage(qwl::WM_COMMAND, ID_USE_NONE, 0);
        Show(sheet, L"Galileo");
        PageOf(sheet, L"Galileo")->SendMessage(qwl::WM_COMMAND, ID_TRACK_NONE, 0);
        Show(sheet, L"BeiDou");
        List(*PageOf(sheet, L"BeiDou"), IDC_USE_LIST).SetCheck(0, qwl::FALSE);
        Show(sheet, L"SBAS");
        PageOf(sheet, L"SBAS")->SetDlgItemText(IDC_SBAS_INSTEAD0, L"5");
        Show(sheet, L"QZSS");
        List(*PageOf(sheet, L"QZSS"), IDC_TRACK_LIST).SetCheck(0, qwl::FALSE);
        Show(sheet, L"NavIC");
        List(*PageOf(sheet, L"NavIC"), IDC_USE_LIST).SetCheck(13, qwl::FALSE);
        Show(sheet, L"OmniSTAR");
        PageOf(sheet, L"OmniSTAR")->CheckDlgButton(IDC_OMNI_VBS_ENGINE, 0);
        Show(sheet, L"L-Band");
        auto& lband = *PageOf(sheet, L"L-Band");
        auto* service = dynamic_cast<qwl::ComboBox*>(lband.GetDlgItem(IDC_LBAND_SERVICE));
        service->SetCurSel(0);
        lband.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_LBAND_SERVICE, qwl::CBN_SELCHANGE),
                          reinterpret_cast<qwl::LPARAM>(service->m_hWnd));
        visited = rig.Take();
      })
      .Click(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  EXPECT_EQ(rig.Take(), ExpectedOk());
  EXPECT_TRUE(env.boxes().Boxes().empty());
  // Reading sent no settings but the L-band service, which its page sends at once.
  for (const std::wstring& c : visited) {
    if (c.rfind(L"set,", 0) == 0) {
      EXPECT_EQ(c, L"set,lband/service,omni");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, SatellitesWholeSheet, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CommaDecimal" : "C"; });

}  // namespace
}  // namespace tessanlib::testing

namespace tessanlib::testing {
namespace {

// Every page shown in turn (with QWL_SCREENSHOT_DIR set, a picture of each for people to look at)
// reads without a box, on the current and on the old firmware.
class SatellitesEveryPage : public SatellitesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SatellitesEveryPage, ShowsWithoutAnError) {
  Profile(GetParam());
  CSatellitesPS sheet(rig.receiver, nullptr);
  const QString folder = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS")
      .Do([&](qwl::Window& w) {
        for (const std::wstring& tab : Tabs(sheet)) {
          Show(sheet, tab);
          if (folder.isEmpty()) continue;
          QCoreApplication::processEvents();
          qwl::testing::SaveScreenshot(w.GetWidget(), folder + "/satellites-" + QString(GetParam()).left(3) +
                                                          "-" + QString::fromStdWString(tab) + ".png");
        }
      })
      .Click(qwl::IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Firmwares, SatellitesEveryPage, ::testing::Values("current.xml", "old.xml"),
                         [](const auto& info) { return std::string(info.param).substr(0, 3); });

}  // namespace
}  // namespace tessanlib::testing
