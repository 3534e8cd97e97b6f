// The satellites sheet on a landscape handheld and on a portrait one: the pages with a landscape
// template (SBAS, OmniSTAR and its information) hold their controls at both sizes and use it (the SBAS lists side by side, the HP
// engine's boxes in one row). With QWL_SCREENSHOT_DIR set, a picture of each page at each size.
#include <QCoreApplication>

#include "satellites_fixture.h"
#include "support_windows/page_bounds.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::satellites;

using ferrox::test::HandheldScreen;
using ferrox::test::StandsRightOf;

// Runs the satellites sheet as a modal dialog at each handheld screen size and checks, from inside
// the dialog's script, where the controls stand. Check walks the sheet's pages for one firmware
// profile, and the last test goes on from the OmniSTAR page into its information dialog. The
// screen size and the profile are set before the sheet is built. The parameter's wide flag is the
// expected answer of the side by side checks, so on a screen that is not wide the same controls
// must not stand that way.
class SatellitesLayouts : public SatellitesTest, public ::testing::WithParamInterface<HandheldScreen> {
 protected:
  void Check(const char* profile) {
    const HandheldScreen& c = GetParam();
    env.screen().SetSize(c.cx, c.cy);
    Profile(profile);
    CSatellitesPS sheet(rig.receiver, nullptr);
    std::vector<std::string> faults;
    std::vector<int> checked;
    ModalScript script(env.boxes());
    script.OnDialog("CSatellitesPS")
        .Do([&](qwl::Window&) {
          for (int i = 0; i < sheet.GetPageCount(); ++i) {
            const std::wstring tab = sheet.GetPage(i)->GetTemplateCaption();
            // Pages are remembered by index, because the faults name a page by its number and the
            // tabs present differ with the profile.
            if (tab == L"SBAS" || tab == L"OmniSTAR") checked.push_back(i);
          }
          // The picture's name takes the profile up to its first dot: "current.xml" gives
          // "satellites-<screen>-current".
          faults = ferrox::test::ControlsOutsideTheirPagesPictured(
              sheet, QString("satellites-%1-%2").arg(QString::fromLatin1(c.name), QString::fromLatin1(profile).section('.', 0, 0)));
          // An SBAS page without the track list, or a sheet without the tab, skips this check.
          if (qwl::PropertyPage* sbas = PageOf(sheet, L"SBAS"); sbas && sbas->GetDlgItem(IDC_TRACK_LIST)) {
            EXPECT_EQ(StandsRightOf(*sbas, IDC_TRACK_LIST, IDC_USE_LIST), c.wide) << "SBAS lists";
          }
          // The old firmware's sheet has no OmniSTAR tab, so a null page is no failure here.
          if (qwl::PropertyPage* omni = PageOf(sheet, L"OmniSTAR")) {
            EXPECT_EQ(StandsRightOf(*omni, IDC_OMNI_HP_ENGINE, IDC_OMNI_WAIT_VBS), c.wide) << "HP engine boxes";
          }
        })
        .End(qwl::IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
    // The pages with a template for each screen; the others have their own tests.
    for (const std::string& fault : faults) {
      for (const int page : checked) {
        // The colon ends the number: "page 1:" does not match a fault of "page 10:".
        if (fault.find("page " + std::to_string(page) + ":") != std::string::npos) ADD_FAILURE() << fault;
      }
    }
    // Without this a sheet with neither tab would pass, as the loop above would drop each fault.
    EXPECT_FALSE(checked.empty());
    EXPECT_EQ(env.boxes().Opened(), 0u);
  }
};

TEST_P(SatellitesLayouts, EveryPageOfTheCurrentFirmwareHoldsItsControls) {
  Check("current.xml");
}

TEST_P(SatellitesLayouts, EveryPageOfTheOldFirmwareHoldsItsControls) {
  Check("old.xml");
}

TEST_P(SatellitesLayouts, TheOmniStarInformationHoldsItsControlsAndPutsTheEnginesSideBySideInLandscape) {
  const HandheldScreen& c = GetParam();
  env.screen().SetSize(c.cx, c.cy);
  const QString dir = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  RunPage(
      L"OmniSTAR",
      [&](qwl::Window& page, ModalScript& script) {
        // The dialog's step is queued before the command below opens the dialog.
        script.OnDialog("COmniSTARInfoDlg")
            .Do([&](qwl::Window& dialog) {
              // Lets pending layout and paint events run before the picture and the measuring.
              QCoreApplication::processEvents();
              if (!dir.isEmpty()) {
                qwl::testing::SaveScreenshot(dialog.GetWidget(), QString("%1/omnistar-info-%2.png").arg(dir, QString::fromLatin1(c.name)));
              }
              qwl::RECT client{};
              dialog.GetWindowRect(&client);
              dialog.EnumChildWindows([&](qwl::Window* child) {
                // Hidden children are skipped; returning true goes on to the next child.
                if (!child->GetWidget() || !child->GetWidget()->isVisibleTo(dialog.GetWidget())) return true;
                qwl::RECT r{};
                child->GetWindowRect(&r);
                // Both rectangles come from GetWindowRect and so share coordinates; a control that
                // just touches an edge passes.
                EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                            r.bottom <= client.bottom)
                    << "control " << child->GetDlgCtrlID();
                return true;
              });
              EXPECT_EQ(StandsRightOf(dialog, IDC_OMNI_VBS_GROUP, IDC_OMNI_HP_GROUP), c.wide);
            })
            .Click(qwl::IDOK);
        page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_OMNI_INFORMATION, qwl::BN_CLICKED), 0);
      },
      qwl::IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Screens, SatellitesLayouts, ::testing::ValuesIn(ferrox::test::kHandheldScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessanlib::testing
