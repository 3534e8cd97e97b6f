// The sky plot, drawn on a fixed-size canvas with almanacs of the simulated receiver, and its page
// in the status sheet: rings, mask, projection, orbits and planning mode, ageing, taps and the
// overlap menu, the hour controls and the first activation's two queries.
#include <cmath>
#include <numbers>

// Before any Qt header: the simulator's words are Qt's macros.
#include "simulator/lib/sky/almanacs.h"

#include "qwl/menu.h"
#include "qwl/screen.h"
#include "satellite_views_rig.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/status/StatusSatPlotPP.h"

namespace tessanlib::testing {
namespace {

namespace C = corvel::zqv::Constellation;
using STATUS = corvel::IStatusListener::STATUS;
// Positions and almanac results are in radians, while Sat and Project take degrees.
constexpr double kSkyPlotDeg = std::numbers::pi / 180.0;
// One fixed instant serves both for issuing the almanacs and as the status time, so the computed
// angles don't depend on when the tests run.
const pellard::CSystemTime kSkyPlotAt(2027, 1, 3, 12, 0, 0);

// A position over Tokyo, where the QZSS satellites are high.
corvel::IStatusListener::POSITION Tokyo() {
  corvel::IStatusListener::POSITION p;
  double x = 0, y = 0, z = 0;
  CEllipsoid().Geo2Xyz(35.7 * kSkyPlotDeg, 139.7 * kSkyPlotDeg, 40.0, x, y, z);
  p.xyz = corvel::IStatusListener::XYZ_SOLUTION{x, y, z, 0, corvel::IStatusListener::ESolutionType(1)};
  p.geo = corvel::IStatusListener::GEO_SOLUTION{35.7 * kSkyPlotDeg, 139.7 * kSkyPlotDeg, 40.0, 0, corvel::IStatusListener::ESolutionType(1)};
  return p;
}

// Satellites are stored under their number, so a repeated number would replace the earlier entry.
// With timed false the record still has a position but no date, which is how a test gets a status
// without a valid time.
STATUS SkyPlotRecord(std::initializer_list<SatelliteInfo> satellites, bool timed = true) {
  STATUS s;
  for (const SatelliteInfo& sat : satellites) s.satellites[0][sat.number] = sat;
  s.position = Tokyo();
  if (timed) s.dateTime = kSkyPlotAt;
  return s;
}

// SAIF is not among the constellations switched on here; the planning test relies on this when it
// expects the borrowed numbers to follow QZSS.
CSkyPlot::Filter AllShown() {
  CSkyPlot::Filter f;
  for (const auto c : {C::GPS, C::GLONASS, C::GALILEO, C::BEIDOU, C::SBAS, C::QZSS, C::IRNSS}) f[c] = true;
  return f;
}

// Drives the plot without a page or a receiver: a test sets a status, draws, and then reads icons,
// drawn satellites and ring sizes. Those results belong to the last Draw, so a change of status or
// mode shows only after another one.
class SkyPlotCanvas : public ShippedDataTest {
 protected:
  void SetUp() override {
    ShippedDataTest::SetUp();
    plot.SetConstellationFilter(AllShown());
  }
  void LoadAlmanacs(const std::vector<std::string>& constellations) {
    std::vector<ferrox::sim::IssuedAlmanac> issued;
    std::string error;
    // A failed assertion leaves only this helper; the calling test carries on, with no almanacs in
    // the storage.
    ASSERT_TRUE(ferrox::sim::IssueAlmanacs(ferrox::sim::DefaultAlmanacFolder(), constellations, kSkyPlotAt.ToUnixMs(), issued,
                                           error))
        << error;
    for (const auto& a : issued) storage.AddAlmanac(corvel::zqv::MakeAlmanac(a.id, a.body.data(), a.body.size()));
  }
  QImage Draw(int side = 300) {
    // With the default side of 300 the plot's radius is 300 / 2 - 3 = 147.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    EXPECT_TRUE(plot.Render(p, {side, side}));
    return image;
  }
  // A GPS satellite the almanacs put well above the horizon at kAt.
  std::uint8_t HighGpsSatellite() {
    // Needs GPS almanacs loaded first. The first match is returned, so the answer is the same on
    // each run; with none, the test is marked as failed and 0 comes back.
    for (std::uint8_t n = 1; n <= 32; ++n) {
      double az = 0, el = 0;
      // The 20 degree margin keeps the choice well clear of the horizon, where a satellite might
      // not be drawn.
      if (storage.CalculateAZ_EL(C::GPS, n, kSkyPlotAt, Tokyo(), az, el) && el > 20 * kSkyPlotDeg) return n;
    }
    ADD_FAILURE() << "no GPS satellite is up";
    return 0;
  }
  // Null means the satellite has no icon, which some tests expect. The pointer leads into the
  // plot's own list, so use it before drawing again.
  const CSkyPlot::Icon* IconOf(std::uint8_t usi) const {
    for (const auto& i : plot.Icons()) {
      if (i.usi == usi) return &i;
    }
    return nullptr;
  }

  qwl::testing::WindowTestEnv env;
  // The order matters: the storage is built from this map and the plot from the storage's address,
  // so each must exist before the next and be destroyed after it.
  corvel::LeapSecondMap leapSeconds;
  corvel::CAlmanacStorage storage{leapSeconds};
  CSkyPlot plot{&storage};
};

TEST_F(SkyPlotCanvas, TheHorizonIsTheRimAndTheZenithTheCentre) {
  // Sat takes number, elevation, azimuth. The distance from the centre is r * (90 - elevation) /
  // 90, with north up and east to the right: 5 lands on the right rim, 6 in the centre and 7 at
  // the bottom. The 10 degree mask doesn't hide the two at elevation 0.
  plot.SetStatus(SkyPlotRecord({Sat(5, 0, 90), Sat(6, 90, 0), Sat(7, 0, 180)}), 10);
  Draw();
  const qwl::POINT c = plot.Canvas().Centre();
  const int r = plot.Canvas().Radius();
  EXPECT_EQ(r, 147);
  struct Where {
    std::uint8_t usi;
    qwl::POINT centre;
  };
  for (const Where w : {Where{5, {c.x + r, c.y}}, Where{6, c}, Where{7, {c.x, c.y + r}}}) {
    const CSkyPlot::Icon* icon = IconOf(w.usi);
    ASSERT_NE(icon, nullptr) << int(w.usi);
    EXPECT_EQ(icon->centre.x, w.centre.x) << int(w.usi);
    EXPECT_EQ(icon->centre.y, w.centre.y) << int(w.usi);
  }
}

TEST_F(SkyPlotCanvas, TheMaskRingSitsAtItsElevationAndANegativeMaskHasNone) {
  struct MaskCase {
    double mask;
    int ninetieths;  // of the radius; -1: no ring
  };
  for (const MaskCase m : {MaskCase{10, 80}, MaskCase{0, 90}, MaskCase{-5, -1}}) {
    plot.SetStatus(SkyPlotRecord({}), m.mask);
    const QImage image = Draw();
    const qwl::POINT c = plot.Canvas().Centre();
    const int r = plot.Canvas().Radius();
    // The ring lies at (90 - mask) / 90 of the radius, cut to a whole pixel: 147 * 80 / 90 gives
    // 130 for a mask of 10. A mask of 0 coincides with the rim, 147.
    const int expected = m.ninetieths < 0 ? -1 : r * m.ninetieths / 90;
    EXPECT_EQ(plot.Canvas().MaskRadius(), expected) << m.mask;
    // The ring is red where it crosses the axis below the centre.
    const int probe = r * 80 / 90;
    bool red = false;
    for (int dy = -1; dy <= 1; ++dy) {
      // Three pixels to the right avoids the vertical axis, which would cover the ring's colour.
      // One row either way allows for rounding and soft edges.
      const QColor px = image.pixelColor(c.x + 3, c.y + probe + dy);
      red = red || (px.red() > 150 && px.green() < 120 && px.blue() < 120);
    }
    // The probe stays at the place for 10 degrees, so the other two masks must leave no red there.
    EXPECT_EQ(red, m.ninetieths == 80) << m.mask;
  }
}

TEST_F(SkyPlotCanvas, NineRingsOnlyWhenANinthOfTheRadiusExceedsTheLabelHeight) {
  // A font height may be negative by the Windows convention, so the magnitude is taken.
  const int least = std::abs(qwl::RoundHalfAway(1.8 * pellard::CLogFont::GetDefaultHeight()));
  // The two radii sit on either side of the limit. At 9 * least a ninth of the radius only equals
  // the label height, so three rings remain; one pixel more per ring gives nine.
  for (const auto& [radius, rings] : {std::pair{9 * least, 3}, std::pair{9 * (least + 1), 9}}) {
    plot.SetStatus(SkyPlotRecord({}), 0);
    // Undoes side / 2 - 3: a radius of 180 needs a side of 366.
    Draw(2 * radius + 6);
    EXPECT_EQ(plot.Canvas().Radius(), radius);
    EXPECT_EQ(plot.Canvas().RingCount(), rings) << radius;
  }
}

TEST_F(SkyPlotCanvas, UnknownOrLowLookAnglesAreNotDrawnNorTappable) {
  // Three of the four are ruled out, by azimuth 0xFFFF, elevation 127 and elevation -3. The mask
  // is 0, so the last is dropped for being under the horizon.
  plot.SetStatus(SkyPlotRecord({Sat(5, 30, 0xFFFF), Sat(6, 127, 40), Sat(7, -3, 40), Sat(8, 45, 45)}), 0);
  Draw();
  EXPECT_EQ(plot.DrawnSatellites().size(), 1u);
  EXPECT_EQ(plot.DrawnSatellites().count(8), 1u);
  double x = 0, y = 0;
  // Project takes azimuth before elevation, the reverse of Sat. At -3 degrees the point falls
  // outside the rim, at 93 / 90 of the radius, and a tap there must find nothing.
  CSkyPlot::Project(40, -3, plot.Canvas().Centre(), plot.Canvas().Radius(), x, y);
  EXPECT_TRUE(plot.HitTest({qwl::RoundHalfAway(x), qwl::RoundHalfAway(y)}).empty());
}

TEST_F(SkyPlotCanvas, AnUnknownAzimuthIsDrawnWithOrbitsWhenItsAlmanacGivesAPosition) {
  LoadAlmanacs({"gps"});
  const std::uint8_t n = HighGpsSatellite();
  // The reported elevation is usable but the azimuth isn't, so the first drawing has no icon for
  // it. With orbits on, the almanac supplies the position instead.
  plot.SetStatus(SkyPlotRecord({Sat(n, 30, 0xFFFF)}), 0);
  Draw();
  EXPECT_EQ(IconOf(n), nullptr);
  plot.SetShowOrbits(true);
  const std::size_t before = plot.Computations();
  Draw();
  ASSERT_NE(IconOf(n), nullptr);
  double az = 0, el = 0;
  ASSERT_TRUE(storage.CalculateAZ_EL(C::GPS, n, kSkyPlotAt, Tokyo(), az, el));
  EXPECT_EQ(plot.DrawnSatellites().at(n).azimuth, qwl::RoundHalfAway(az / kSkyPlotDeg));
  // Placing one satellite takes few computations, so a larger rise shows that points along the
  // tracks were computed as well.
  EXPECT_GT(plot.Computations() - before, 2u) << "the tracks are sampled";
}

TEST_F(SkyPlotCanvas, PlanningModeShowsSaifWhereQzssHasAlmanacsAndNothingWithoutATime) {
  LoadAlmanacs({"gps", "qzss"});
  plot.SetPlanningMode(true);
  // The almanacs are loaded, but without a time there is nothing to compute positions for. The
  // captions appear all the same.
  plot.SetStatus(SkyPlotRecord({}, false), 0);
  Draw();
  EXPECT_TRUE(plot.Icons().empty()) << "no valid status time yet";
  ASSERT_EQ(plot.Captions().size(), 2u);
  EXPECT_EQ(plot.Captions()[0], L"Planning\r\nMode");
  EXPECT_EQ(plot.Captions()[1], L"Time:\r\n00:00");

  // This record lists no satellites, so whatever is drawn now comes from the almanacs.
  plot.SetStatus(SkyPlotRecord({}), 0);
  Draw();
  int qzss = 0;
  // Each QZSS satellite is expected twice, under a number from 183 to 192 and under that number
  // plus 10, for example 183 with 193. Either both are drawn or neither is.
  for (unsigned u = 183; u <= 192; ++u) {
    const bool borrowed = plot.DrawnSatellites().count(std::uint8_t(u)) == 1;
    const bool own = plot.DrawnSatellites().count(std::uint8_t(u + 10)) == 1;
    EXPECT_EQ(borrowed, own) << u;
    qzss += own;
  }
  // Without this check the loop would also pass if no QZSS satellite were drawn at all.
  EXPECT_GT(qzss, 0) << "QZSS is up over Tokyo";
  for (const auto& [usi, sat] : plot.DrawnSatellites()) EXPECT_GE(sat.elevation, 0) << int(usi);
}

// --- the page in the sheet -----------------------------------------------------------------------

class SkyPlotPage : public SatelliteViews {
 protected:
  // Draws at the control's real client size, so that the canvas geometry matches the coordinates
  // of a mouse message.
  static void Render(CSkyPlot& plot) {
    qwl::CRect client;
    plot.GetClientRect(&client);
    QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
    QPainter p(&image);
    ASSERT_TRUE(plot.Render(p, {client.Width(), client.Height()}));
  }
  // Needs a Render first, since the centre and radius come from the canvas it leaves. The message
  // is sent rather than posted, so its handler has run by the time this returns.
  static void Tap(CSkyPlot& plot, int azimuth, int elevation) {
    double x = 0, y = 0;
    CSkyPlot::Project(azimuth, elevation, plot.Canvas().Centre(), plot.Canvas().Radius(), x, y);
    plot.SendMessage(qwl::WM_LBUTTONDOWN, 0, qwl::MAKELPARAM(qwl::RoundHalfAway(x), qwl::RoundHalfAway(y)));
  }
};

TEST_F(SkyPlotPage, TheFirstActivationAsksForTheMaskAndGalileoOnce) {
  WithPage<CStatusSatPlotPP>([&](CStatusSatPlotPP& page, CReceiverStatusPS& sheet) {
    EXPECT_TRUE(page.IsInitialised());
    EXPECT_EQ(page.ElevationMask(), 10);
    EXPECT_EQ(page.Plot().GetConstellationFilter().count(C::GALILEO), 1u);
    EXPECT_EQ(page.Plot().GetConstellationFilter().count(C::SAIF), 0u);
    // Leaving the page and coming back is a second activation; the counts below must still be one.
    sheet.SetActivePage(0);
    sheet.SetActivePage(&page);
  });
  EXPECT_EQ(rig.sim.CountOf(L"print", L"/par/lock/elm"), 1u);
  EXPECT_EQ(rig.sim.CountOf(L"print", L"/par/lock/galileo/sat/1"), 1u);
}

TEST_F(SkyPlotPage, AReceiverWithoutGalileoLockGetsNoGalileoInTheFilterNorTheMenu) {
  // The fault has to be in place before the page opens, as its queries go out on the first
  // activation. An error for Galileo merely removes that constellation, whereas an error for the
  // mask ends the sheet.
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/lock/galileo", L"", L"RE003"));
  std::vector<pellard::ustring> items;
  WithPage<CStatusSatPlotPP>([&](CStatusSatPlotPP& page, CReceiverStatusPS&) {
    EXPECT_EQ(page.Plot().GetConstellationFilter().count(C::GALILEO), 0u);
    EXPECT_EQ(page.Plot().GetConstellationFilter().size(), 6u);
    // The hook stands in for the user: it notes the entries and returns the command to be chosen.
    // It is process-wide, so the previous one is put back right after the menu.
    const auto previous = qwl::SetPopupMenuHook([&](qwl::MenuModel& popup, qwl::Window*, qwl::POINT) -> qwl::UINT {
      for (const auto& item : popup.Items()) items.push_back(item.text);
      return CStatusSatPlotPP::kShowOrbitsCommand;
    });
    page.SendMessage(qwl::WM_CONTEXTMENU, qwl::ParamFromHandle(page.m_hWnd), qwl::MAKELPARAM(-1, -1));
    qwl::SetPopupMenuHook(previous);
    // The chosen command takes effect through the message loop, so the test pumps messages until
    // the switch is seen.
    EXPECT_TRUE(qwl::testing::RunUntil([&] { return page.Plot().IsShowOrbits(); }));
  });
  const std::vector<pellard::ustring> expected = {L"GPS", L"GLONASS", L"BeiDou", L"SBAS", L"QZSS", L"NavIC",
                                                  L"", L"Show Orbits", L"", L"Planning Mode"};
  EXPECT_EQ(items, expected);
}

TEST_F(SkyPlotPage, AFailingQueryShowsTheErrorAndEndsTheSheet) {
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/lock/elm", L"", L"RE003"));
  CReceiverStatusPS sheet(rig.receiver, nullptr);
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window&) {
        // The page is found by its type, so this doesn't depend on its position in the sheet.
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          if (dynamic_cast<CStatusSatPlotPP*>(sheet.GetPage(i))) sheet.SetActivePage(i);
        }
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"RE003");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  // Proves that both the dialog and the message box really appeared.
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(SkyPlotPage, ElevenSilentSecondsEmptyThePlotAndPutTheRingOnTheHorizon) {
  WithPage<CStatusSatPlotPP>([&](CStatusSatPlotPP& page, CReceiverStatusPS&) {
    CSkyPlot& plot = page.Plot();
    page.OnStatus(SkyPlotRecord({Sat(5, 40, 90)}));
    Render(plot);
    EXPECT_EQ(plot.DrawnSatellites().size(), 1u);
    EXPECT_LT(plot.Canvas().MaskRadius(), plot.Canvas().Radius());
    // The clock is simulated, so the timer is fired by hand after each advance. At exactly 10 s
    // the satellites remain; at 11 s they are gone.
    rig.clock->Advance(10000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(plot, CSkyPlot::kAgeTimer));
    Render(plot);
    EXPECT_EQ(plot.DrawnSatellites().size(), 1u) << "10 s is not yet silent";
    rig.clock->Advance(1000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(plot, CSkyPlot::kAgeTimer));
    Render(plot);
    EXPECT_TRUE(plot.DrawnSatellites().empty());
    // While silent, the plot acts as if the mask were 0, which puts the ring on the rim. The page
    // keeps its 10 degrees and applies them with the next status.
    EXPECT_EQ(plot.Canvas().MaskRadius(), plot.Canvas().Radius());
    page.OnStatus(SkyPlotRecord({Sat(5, 40, 90)}));
    Render(plot);
    EXPECT_EQ(plot.DrawnSatellites().size(), 1u);
    EXPECT_LT(plot.Canvas().MaskRadius(), plot.Canvas().Radius()) << "the page's mask again";
  });
}

TEST_F(SkyPlotPage, OneSatelliteOpensItsTooltipAndOverlappingOnesAMenu) {
  WithPage<CStatusSatPlotPP>([&](CStatusSatPlotPP& page, CReceiverStatusPS&) {
    CSkyPlot& plot = page.Plot();
    // Satellite 5 stands alone, while 12, 13 and 40 share one spot, so a tap there is ambiguous.
    page.OnStatus(SkyPlotRecord({Sat(5, 40, 90), Sat(12, 60, 200), Sat(13, 60, 200), Sat(40, 60, 200, {}, 0, 7)}));
    Render(plot);
    Tap(plot, 90, 40);
    ASSERT_TRUE(plot.ToolTip().IsAlive());
    EXPECT_EQ(plot.ToolTip().Satellite().number, 5);
    EXPECT_FALSE(plot.ToolTip().IsBrief());

    std::vector<qwl::UINT> ids;
    const auto previous = qwl::SetPopupMenuHook([&](qwl::MenuModel& popup, qwl::Window*, qwl::POINT) -> qwl::UINT {
      for (const auto& item : popup.Items()) ids.push_back(item.id);
      return CSkyPlot::kSlotCommand + 7;
    });
    Tap(plot, 200, 60);
    qwl::SetPopupMenuHook(previous);
    EXPECT_FALSE(plot.ToolTip().IsAlive()) << "the tap closed the last one";
    // The first two ids are 1000 plus the satellite number. Satellite 40, made with 7 as its last
    // argument, is listed by that slot instead, as 2007.
    EXPECT_EQ(ids, (std::vector<qwl::UINT>{1012, 1013, 2007}));
    // The choice is handled through the message loop, so the new tooltip appears only after
    // messages have been pumped.
    ASSERT_TRUE(qwl::testing::RunUntil([&] { return plot.ToolTip().IsAlive(); }));
    EXPECT_EQ(plot.ToolTip().Satellite().number, 40);

    plot.SetTimeOffset(60);
    EXPECT_FALSE(plot.ToolTip().IsAlive()) << "an offset change closes it";
    Render(plot);
    Tap(plot, 90, 40);
    ASSERT_TRUE(plot.ToolTip().IsAlive());
    EXPECT_TRUE(plot.ToolTip().IsBrief()) << "shown at another time than now";
  });
}

TEST_F(SkyPlotPage, HourButtonsStepWholeHoursWithinTwelveAndTheSliderQuarterHours) {
  WithPage<CStatusSatPlotPP>([&](CStatusSatPlotPP& page, CReceiverStatusPS&) {
    page.SendMessage(qwl::WM_COMMAND, CStatusSatPlotPP::kPlanningModeCommand);
    ASSERT_TRUE(page.Plot().IsPlanningMode());
    EXPECT_TRUE(page.Slider().IsWindowVisible());
    struct HourCase {
      int from;
      qwl::UINT button;
      int to;
    };
    // Button 3457 steps forward and 3456 back. The results match dividing by 60 towards zero, then
    // moving one hour: -90 becomes -1, then 0, while 30 becomes 0, then 60. At 720 and -720 the
    // limit holds.
    for (const HourCase h : {HourCase{-90, 3457, 0}, HourCase{90, 3456, 0}, HourCase{720, 3457, 720},
                             HourCase{-720, 3456, -720}, HourCase{30, 3457, 60}, HourCase{-30, 3456, -60}}) {
      page.Plot().SetTimeOffset(h.from);
      page.SendMessage(qwl::WM_COMMAND, h.button);
      EXPECT_EQ(page.Plot().GetTimeOffset(), h.to) << h.from << " " << h.button;
      // The slider counts quarter hours, so 60 minutes is position 4 and the limits are 48 and
      // -48.
      EXPECT_EQ(page.Slider().GetPos(), h.to / 15);
    }
    // Setting the position from code is followed by the scroll message a user's drag would cause;
    // the page then reads -48 * 15 = -720 minutes.
    page.Slider().SetPos(-48);
    page.SendMessage(qwl::WM_HSCROLL, 0, qwl::ParamFromHandle(page.Slider().m_hWnd));
    EXPECT_EQ(page.Plot().GetTimeOffset(), -720);
    Render(page.Plot());
    ASSERT_EQ(page.Plot().Captions().size(), 2u);
    EXPECT_EQ(page.Plot().Captions()[1], L"Time:\r\n-12:00");
    // The same command switches planning mode off again, which also brings the offset back to the
    // present.
    page.SendMessage(qwl::WM_COMMAND, CStatusSatPlotPP::kPlanningModeCommand);
    EXPECT_EQ(page.Plot().GetTimeOffset(), 0) << "leaving planning mode";
    EXPECT_FALSE(page.Slider().IsWindowVisible());
  });
}

}  // namespace
}  // namespace tessanlib::testing
