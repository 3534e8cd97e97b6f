// The scatter page inside the status sheet on the simulated receiver: how often records reach the
// plot, its buttons, the stylus pan, the wheel, and the settings dialog.
#include "plot_rig.h"
#include "qwl/harness/modal_script.h"
#include "tessanlib/status/StatusScatterPP.h"
#include "tessanlib/status/res/PlotResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::status;
using qwl::testing::ModalScript;

// The scatter page's position in the status sheet, counted from 0. It has to follow any change in
// the order of the pages.
constexpr int kScatterTab = 4;

class StatusScatterPage : public SheetPageTest {
 protected:
  // The settings are process-wide: every test starts from the program's start.
  void SetUp() override {
    SheetPageTest::SetUp();
    Defaults();
  }
  void TearDown() override { Defaults(); }
  // The range, the point limit and the line setting are static in CScatterPlot. Clear also puts
  // the range back to 1, so calling it on a temporary plot resets the range for all of them.
  static void Defaults() {
    CScatterPlot().Clear();
    CScatterPlot::SetMaxPoints(CScatterPlot::kDefaultMaxPoints);
    CScatterPlot::SetDrawLines(false);
  }
  // The plot of the page is cleared as well, since the clearing in SetUp ran on a different plot
  // object and could not touch this one's points or centre.
  void WithScatter(const std::function<void(CStatusScatterPP&, qwl::PropertySheet&)>& body) {
    WithPage<CStatusScatterPP>(kScatterTab, [&](CStatusScatterPP& page, qwl::PropertySheet& sheet) {
      page.Plot().Clear();
      body(page, sheet);
    });
  }
  // The screen point at (dx, dy) from the top-left corner of the control id of the page.
  static qwl::CPoint ScreenPointIn(qwl::Window& page, int id, int dx = 5, int dy = 5) {
    // The rectangle is in screen coordinates, which is what a wheel message carries, unlike the
    // button and move messages with their client coordinates.
    qwl::RECT r{};
    page.GetDlgItem(id)->GetWindowRect(&r);
    return {r.left + dx, r.top + dy};
  }
  // The delta travels in the high word of the parameter. The cast to WORD keeps the bits of a
  // negative delta, so -120 goes out as 0xFF88 and reads as -120 again when taken as a signed
  // short.
  static void Wheel(qwl::Window& page, short delta, qwl::CPoint screen) {
    page.SendMessage(qwl::WM_MOUSEWHEEL, qwl::MAKEWPARAM(0, static_cast<qwl::WORD>(delta)),
                     qwl::MAKELPARAM(screen.x, screen.y));
  }
};

// Of the 21 records, those at 500, 1000, 1500 and 2000 ms become points. The one at 0 ms does not,
// because the first point has to wait its half second too.
TEST_F(StatusScatterPage, RecordsEveryHundredMillisecondsAddOnePointPerHalfSecond) {
  WithScatter([&](CStatusScatterPP& page, qwl::PropertySheet&) {
    for (int t = 0; t <= 2000; t += 100) {
      page.OnStatus(Record(At(t * 0.001, 0)));
      rig.clock->Advance(100);
    }
    ASSERT_EQ(page.Plot().Points().size(), 4u);
    EXPECT_EQ(page.Plot().Points()[0], At(0.5, 0));
    EXPECT_EQ(page.Plot().Points()[3], At(2.0, 0));
  });
}

TEST_F(StatusScatterPage, APositionWithoutSolutionAddsNothingAndDoesNotRestartTheWait) {
  WithScatter([&](CStatusScatterPP& page, qwl::PropertySheet&) {
    rig.clock->Advance(500);
    page.OnStatus(Record(At(1, 1, 0, 0)));
    EXPECT_TRUE(page.Plot().Points().empty());
    STATUS none;
    page.OnStatus(none);
    EXPECT_TRUE(page.Plot().Points().empty());
    // If one of the two records without a solution had restarted the wait, only 100 ms of it would
    // have passed now and this record would be dropped.
    rig.clock->Advance(100);
    page.OnStatus(Record(At(1, 1, 0, 3)));
    EXPECT_EQ(page.Plot().Points().size(), 1u) << "the wait ran on from the last point";
  });
}

// One zoom step is a factor of 1.25. In from 1.0 gives 0.8, and two steps out give 1.0 and then
// 1.25.
TEST_F(StatusScatterPage, TheButtonsZoomClearFitAndCentre) {
  WithScatter([&](CStatusScatterPP& page, qwl::PropertySheet&) {
    page.SendMessage(qwl::WM_COMMAND, IDC_ZOOM_IN);
    EXPECT_DOUBLE_EQ(CScatterPlot::GetRange(), 0.8);
    page.SendMessage(qwl::WM_COMMAND, IDC_ZOOM_OUT);
    page.SendMessage(qwl::WM_COMMAND, IDC_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(CScatterPlot::GetRange(), 1.25);
    for (const double north : {0.0, 2.0}) {
      // Each record needs its own half second, or the second point would not be taken and there
      // would be nothing to centre between.
      rig.clock->Advance(500);
      page.OnStatus(Record(At(north, 0)));
    }
    page.SendMessage(qwl::WM_COMMAND, IDC_CENTER);
    EXPECT_DOUBLE_EQ(CScatterPlot::GetRange(), 1.25) << "centring keeps the zoom";
    // Fatal, because the centre is dereferenced on the next line and does not exist until the plot
    // has been centred.
    ASSERT_TRUE(page.Plot().Centre());
    EXPECT_NEAR(page.Plot().Centre()->latitude, (At(0, 0).latitude + At(2, 0).latitude) / 2, 1e-12);
    page.SendMessage(qwl::WM_COMMAND, IDC_FIT);
    // The points lie 1 to the north and 1 to the south of the centre, and the fitted range of 1.2
    // leaves a margin of a fifth beyond them.
    EXPECT_NEAR(CScatterPlot::GetRange(), 1.2, 1e-6);
    page.SendMessage(qwl::WM_COMMAND, IDC_CLEAR);
    EXPECT_TRUE(page.Plot().Points().empty());
    EXPECT_FALSE(page.Plot().Centre());
    EXPECT_EQ(CScatterPlot::GetRange(), 1.0);
  });
}

TEST_F(StatusScatterPage, AStylusDragPansAndAZoomScalesThePanAboutTheMiddle) {
  WithScatter([&](CStatusScatterPP& page, qwl::PropertySheet&) {
    CScatterPlot& plot = page.Plot();
    plot.SendMessage(qwl::WM_LBUTTONDOWN, qwl::MK_LBUTTON, qwl::MAKELPARAM(10, 30));
    // This move carries no button flag and must neither pan nor shift the start of the drag: the
    // next one is still measured from (10, 30), which gives 20 and -10.
    plot.SendMessage(qwl::WM_MOUSEMOVE, 0, qwl::MAKELPARAM(90, 90));
    EXPECT_EQ(plot.HorizontalPan(), 0.0) << "a move without the button";
    plot.SendMessage(qwl::WM_MOUSEMOVE, qwl::MK_LBUTTON, qwl::MAKELPARAM(30, 20));
    EXPECT_EQ(plot.HorizontalPan(), 20.0);
    EXPECT_EQ(plot.VerticalPan(), -10.0);
    // The pan grows by the same 1.25 as the picture, from 20 to 25 and from -10 to -12.5, so
    // whatever was in the middle of the plot stays there.
    plot.ZoomIn();
    EXPECT_EQ(plot.HorizontalPan(), 25.0);
    EXPECT_EQ(plot.VerticalPan(), -12.5);
  });
}

TEST_F(StatusScatterPage, TheWheelZoomsOnlyOverThePlotOfTheActivePage) {
  WithScatter([&](CStatusScatterPP& page, qwl::PropertySheet& sheet) {
    const qwl::CPoint overPlot = ScreenPointIn(page, IDC_PLOT, 20, 20);
    // 240 is two notches of 120, so the range is divided by 1.25 twice, that is by 1.5625.
    Wheel(page, 240, overPlot);
    EXPECT_DOUBLE_EQ(CScatterPlot::GetRange(), 1.0 / 1.5625);
    Wheel(page, -120, overPlot);
    EXPECT_DOUBLE_EQ(CScatterPlot::GetRange(), 1.0 / 1.25);
    Wheel(page, 119, overPlot);
    EXPECT_DOUBLE_EQ(CScatterPlot::GetRange(), 1.0 / 1.25) << "less than a notch";
    Wheel(page, 120, ScreenPointIn(page, IDC_SETTINGS));
    EXPECT_DOUBLE_EQ(CScatterPlot::GetRange(), 1.0 / 1.25) << "over a button";
    sheet.SetActivePage(0);
    // The handler is called directly with a point that was over the plot while the page was shown.
    // It returns false, leaving the wheel unhandled.
    EXPECT_FALSE(page.OnMouseWheel(0, 120, overPlot));
    EXPECT_DOUBLE_EQ(CScatterPlot::GetRange(), 1.0 / 1.25) << "another page is shown";
  });
}

TEST_F(StatusScatterPage, SettingsOutsideTheirBoundsAreRefusedAndNothingIsWrittenBack) {
  // Each case spoils one field after valid values were typed into all of them. The valid ones must
  // not be stored either, so the dialog has to check every field before it writes any.
  const std::pair<qwl::UINT, const wchar_t*> kRefused[] = {
      {IDC_RANGE, L"0.0005"}, {IDC_MAX_POINTS, L"1"}, {IDC_MAX_POINTS, L"200000"}};
  for (const auto& [id, text] : kRefused) {
    SCOPED_TRACE(pellard::ustring(text).toUtf8());
    // The message boxes of the earlier rounds would otherwise count towards the single one
    // expected below.
    env.boxes().Clear();
    CReceiverStatusPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CReceiverStatusPS")
        .Do([&](qwl::Window& w) {
          dynamic_cast<qwl::PropertySheet&>(w).SetActivePage(kScatterTab);
          // The settings dialog is modal and runs inside this call, which returns only once the
          // script below has closed it.
          dynamic_cast<qwl::PropertySheet&>(w).GetActivePage()->SendMessage(qwl::WM_COMMAND, IDC_SETTINGS);
        })
        .End(qwl::IDCANCEL);
    script.OnDialog("CScatterPlotSettingsDlg")
        .SetText(int(IDC_RANGE), L"25")
        .SetText(int(IDC_MAX_POINTS), L"500")
        .Click(int(IDC_DRAW_LINES))
        .SetText(int(id), text)
        .Command(qwl::IDOK)
        .Do([](qwl::Window& dlg) { EXPECT_TRUE(dlg.m_hWnd) << "still open"; })
        .End(qwl::IDCANCEL);
    script.OnMessageBox(qwl::IDOK, L"Please enter a");
    sheet.DoModal();
    EXPECT_EQ(env.boxes().Boxes().size(), 1u);
    EXPECT_EQ(CScatterPlot::GetRange(), 1.0);
    EXPECT_EQ(CScatterPlot::GetMaxPoints(), CScatterPlot::kDefaultMaxPoints);
    EXPECT_FALSE(CScatterPlot::IsDrawLines());
  }
}

TEST_F(StatusScatterPage, SettingsTakeEffectOnOkAndCancelChangesNothing) {
  // Cancel has to come first: it leaves the defaults that its checks compare with, while OK
  // changes the process-wide settings for good.
  for (const int answer : {qwl::IDCANCEL, qwl::IDOK}) {
    CReceiverStatusPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    std::wstring shown;
    script.OnDialog("CReceiverStatusPS")
        .Do([&](qwl::Window& w) {
          auto& ps = dynamic_cast<qwl::PropertySheet&>(w);
          ps.SetActivePage(kScatterTab);
          auto& page = dynamic_cast<CStatusScatterPP&>(*ps.GetActivePage());
          // Clearing sets the range to 1, which is the text the dialog must open with.
          page.Plot().Clear();
          page.SendMessage(qwl::WM_COMMAND, IDC_SETTINGS);
          // The dialog has closed by now but the sheet is still open, so the settings are seen to
          // apply without closing the sheet.
          if (answer == qwl::IDOK) {
            EXPECT_EQ(CScatterPlot::GetRange(), 25.0) << "the range at once";
            EXPECT_EQ(CScatterPlot::GetMaxPoints(), 500u);
            EXPECT_TRUE(CScatterPlot::IsDrawLines());
          }
        })
        .End(qwl::IDCANCEL);
    script.OnDialog("CScatterPlotSettingsDlg")
        .Do([&](qwl::Window& dlg) { shown = dlg.GetDlgItemText(int(IDC_RANGE)); })
        .SetText(int(IDC_RANGE), L"25")
        .SetText(int(IDC_MAX_POINTS), L"500")
        .Click(int(IDC_DRAW_LINES))
        .Command(answer)
        .EndsByItself();
    sheet.DoModal();
    EXPECT_EQ(shown, L"1") << "the dialog opens with the plot's range";
    if (answer == qwl::IDCANCEL) {
      EXPECT_EQ(CScatterPlot::GetRange(), 1.0);
      EXPECT_EQ(CScatterPlot::GetMaxPoints(), CScatterPlot::kDefaultMaxPoints);
      EXPECT_FALSE(CScatterPlot::IsDrawLines());
    }
  }
  EXPECT_EQ(CScatterPlot::GetRange(), 25.0) << "the range outlives the sheet";
}

TEST_F(StatusScatterPage, APlotForPeopleToLookAt) {
  // Process-wide like the other settings; TearDown turns it off again.
  CScatterPlot::SetDrawLines(true);
  WithScatter([&](CStatusScatterPP& page, qwl::PropertySheet&) {
    const double path[][2] = {{0, 0}, {0.3, 0.1}, {0.5, -0.2}, {0.1, -0.4}, {-0.3, -0.2}, {-0.4, 0.2}, {-0.1, 0.35}};
    int type = 1;
    for (const auto& p : path) {
      // Without this half second between records the page would drop points, and the count of
      // seven at the end would not be reached.
      rig.clock->Advance(500);
      page.OnStatus(Record(At(p[0], p[1], 0, type)));
      // Runs the solution type through 1 to 4 and round again, so the seven points get 1, 2, 3, 4,
      // 1, 2, 3 and each type is in the picture.
      type = type == 4 ? 1 : type + 1;
    }
    page.Plot().CenterOnPoints(true);
    // The grab paints the page at once, and that fills what LastDrawn reports below. The picture
    // is saved only when the environment variable names a folder, but the check of the points runs
    // either way.
    const QPixmap shot = page.GetWidget()->grab();
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR")) shot.save(QString(dir) + "/scatter_page.png");
    EXPECT_EQ(page.Plot().LastDrawn().points.size(), 7u) << "painted";
  });
}

}  // namespace
}  // namespace tessanlib::testing
