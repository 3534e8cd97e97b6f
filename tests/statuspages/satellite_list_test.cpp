// The satellite list page in the status sheet on the test clock: groups and their header rows,
// ageing and refresh, sorting and resizing by taps and drags on header rows, the tooltip, and
// that only the rows in view are drawn.
#include <QWidget>

#include "satellite_views_rig.h"
#include "tessanlib/status/StatusSatListPP.h"

namespace tessanlib::testing {
namespace {

namespace C = corvel::zqv::Constellation;
using STATUS = corvel::IStatusListener::STATUS;
using EColumn = CSatelliteInfoEx::EColumn;

// Puts the satellites into the record under the given antenna, keyed by their number, so of two
// satellites with the same number the later one replaces the earlier.
STATUS SatelliteListRecord(std::initializer_list<SatelliteInfo> satellites, int antenna = 0) {
  STATUS s;
  for (const SatelliteInfo& sat : satellites) s.satellites[antenna][sat.number] = sat;
  return s;
}

// The numbers of the rows from top to bottom. A header row carries number 0, so {0, 5, 12} reads
// as one group with a header and two satellites.
std::vector<int> Numbers(const CSatListCtrl& list) {
  std::vector<int> n;
  for (const auto& row : list.Rows()) n.push_back(row.number);
  return n;
}

class SatelliteList : public SatelliteViews {
 protected:
  // A tap (or a drag step) at the point, in the list's client coordinates.
  static void Send(CSatListCtrl& list, qwl::UINT msg, qwl::POINT pt, qwl::WPARAM flags = 0) {
    // SendMessage returns only after the list has handled the message, so the tests can check its
    // state on the next line.
    list.SendMessage(msg, flags, qwl::MAKELPARAM(pt.x, pt.y));
  }
  static qwl::CRect Cell(const CSatListCtrl& list, int row, int col) {
    qwl::CRect r;
    // EXPECT rather than ASSERT, because googletest's fatal assertions can only stand in functions
    // that return void.
    EXPECT_TRUE(list.GetCellRect(row, col, qwl::LVIR_BOUNDS, r));
    return r;
  }
  static qwl::POINT Middle(const qwl::CRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

TEST_F(SatelliteList, GpsAndSaifGiveTwoGroupsEachUnderItsOwnHeader) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS&) {
    // The satellites are given out of order. With the default sort on the first column, ascending,
    // each group comes out by number, and 185 joins 125 under one SBAS header instead of forming a
    // group of its own.
    page.OnStatus(SatelliteListRecord({Sat(12, 40, 10), Sat(5, 20, 30), Sat(185, 30, 200), Sat(125, 35, 190)}));
    CSatListCtrl& list = page.List();
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 5, 12, 0, 125, 185}));
    EXPECT_EQ(list.Rows()[0].GetConstellation(true), C::GPS);
    EXPECT_EQ(list.Rows()[3].GetConstellation(true), C::SBAS);
    EXPECT_EQ(list.GetItemCount(), 6);
    const int fcn = list.ListColumnOf(CSatelliteInfoEx::COL_FCN);
    EXPECT_EQ(list.HeaderTitle(list.Rows()[0], fcn), L"");
    EXPECT_EQ(list.HeaderTitle(list.Rows()[0], 0), L"PRN");
    // Adding to an enumerator gives an int, hence the cast back to EColumn. COL_SNR1 + 5 is the
    // sixth signal column, which carries L5 in the GPS group.
    EXPECT_EQ(list.HeaderTitle(list.Rows()[0], list.ListColumnOf(EColumn(CSatelliteInfoEx::COL_SNR1 + 5))), L"L5");
    EXPECT_EQ(list.HeaderTitle(list.Rows()[3], list.ListColumnOf(EColumn(CSatelliteInfoEx::COL_SNR1 + 2))), L"")
        << "SBAS has two signals";
    page.OnStatus(SatelliteListRecord({Sat(40, 30, 100, {}, 0, 7)}));  // within 500 ms: dropped
    // Now the wait of 500 ms is over and the same record is taken. The GPS and SBAS satellites
    // missing from it stay, as they are only 500 ms old, and the new group goes between them: its
    // header takes index 3, where the SBAS header was.
    rig.clock->Advance(500);
    page.OnStatus(SatelliteListRecord({Sat(40, 30, 100, {}, 0, 7)}));
    ASSERT_EQ(list.Rows()[3].number, 0);
    EXPECT_EQ(list.HeaderTitle(list.Rows()[3], fcn), L"FCN") << "the GLONASS group";
    EXPECT_EQ(list.HeaderTitle(list.Rows()[3], 0), L"SN");
  });
}

// Satellite 6 is offered three times: after 499 ms, too early; at 500 ms but under antenna 1,
// which the page does not list; and again 500 ms later under antenna 0, when it appears. Satellite
// 5 is still there at the end because rows age out only after ten seconds.
TEST_F(SatelliteList, RecordsFasterThanTwiceASecondAndOtherAntennasLeaveTheRows) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS&) {
    page.OnStatus(SatelliteListRecord({Sat(5, 20, 30)}));
    rig.clock->Advance(499);
    page.OnStatus(SatelliteListRecord({Sat(6, 20, 30)}));
    EXPECT_EQ(Numbers(page.List()), (std::vector<int>{0, 5}));
    rig.clock->Advance(1);
    page.OnStatus(SatelliteListRecord({Sat(6, 20, 30)}, 1));
    EXPECT_EQ(Numbers(page.List()), (std::vector<int>{0, 5})) << "another antenna's satellite";
    // A further full 500 ms makes the next record acceptable whether or not the record of the
    // other antenna restarted the wait.
    rig.clock->Advance(500);
    page.OnStatus(SatelliteListRecord({Sat(6, 20, 30)}));
    EXPECT_EQ(Numbers(page.List()), (std::vector<int>{0, 5, 6}));
  });
}

// Satellite 12 is heard at 0 ms only and satellite 5 again at 6000 ms, so the two rows age apart.
// The age limit is exclusive: a refresh at exactly 10,000 ms keeps a row, and a later one removes
// it.
TEST_F(SatelliteList, ASilentSatelliteFadesAndGoesAtTheFirstRefreshPastTenSeconds) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS&) {
    CSatListCtrl& list = page.List();
    const qwl::COLORREF back = qwl::GetSysColor(qwl::COLOR_WINDOW);
    page.OnStatus(SatelliteListRecord({Sat(5, 20, 30), Sat(12, 40, 10)}));
    const qwl::COLORREF fresh = list.Rows()[2].GetBkColor(back);
    rig.clock->Advance(6000);
    page.OnStatus(SatelliteListRecord({Sat(5, 20, 30)}));
    // Guards the index used next: row 0 is the header and row 1 is satellite 5. Satellite 12 is
    // 6000 ms old here, so its tint has lost half of its full weight.
    ASSERT_EQ(list.Rows()[2].number, 12);
    EXPECT_NE(list.Rows()[2].GetBkColor(back), fresh) << "fading";
    rig.clock->Advance(4000);  // 12 is 10,000 ms old
    // The timer is fired by hand, so the refresh runs without any new record arriving.
    ASSERT_TRUE(qwl::testing::FireTimerForTest(list, CSatListCtrl::kAgeTimer));
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 5, 12}));
    rig.clock->Advance(1000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(list, CSatListCtrl::kAgeTimer));
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 5})) << "the timer's refresh";
    // Satellite 5 was last heard at 6000 ms and the clock stood at 11,000 ms, so this step makes
    // it 10,001 ms old, one past the limit.
    rig.clock->Advance(5001);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(list, CSatListCtrl::kAgeTimer));
    EXPECT_TRUE(list.Rows().empty()) << "the header goes with its last satellite";
  });
}

// The elevations and azimuths are chosen so that each tap reorders both groups. One sort column
// and one direction hold for the whole list, so a tap on any group's header row changes the order
// in all groups, while the groups themselves stay in place.
TEST_F(SatelliteList, TapsOnHeaderCellsSortEveryGroupAndASecondTapTurnsTheOrder) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS&) {
    page.OnStatus(SatelliteListRecord({Sat(5, 20, 30), Sat(12, 40, 10), Sat(7, 30, 20), Sat(40, 50, 5, {}, 0, 1),
                          Sat(41, 10, 6, {}, 0, 2)}));
    CSatListCtrl& list = page.List();
    const int el = list.ListColumnOf(CSatelliteInfoEx::COL_EL);
    const int az = list.ListColumnOf(CSatelliteInfoEx::COL_AZ);
    Send(list, qwl::WM_LBUTTONDOWN, Middle(Cell(list, 0, el)));
    EXPECT_EQ(list.SortColumn(), el);
    EXPECT_TRUE(list.IsAscending());
    // By elevation, ascending: 5, 7 and 12 have 20, 30 and 40 degrees, and 41 and 40 have 10 and
    // 50.
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 5, 7, 12, 0, 41, 40}));
    // Row 4 is the second header, after the first header and three GPS satellites. The column is
    // already the sort column, so the tap only turns the direction.
    Send(list, qwl::WM_LBUTTONDOWN, Middle(Cell(list, 4, el)));  // the GLONASS header
    EXPECT_FALSE(list.IsAscending());
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 12, 7, 5, 0, 40, 41}));
    Send(list, qwl::WM_LBUTTONDOWN, Middle(Cell(list, 0, az)));
    EXPECT_EQ(list.SortColumn(), az);
    EXPECT_FALSE(list.IsAscending()) << "another column keeps the direction";
    // By azimuth, descending: 30, 20, 10 for the GPS satellites and 6, 5 for the GLONASS ones. The
    // row order equals that of the first tap, so the checks of the column and direction above are
    // what tell the two states apart.
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 5, 7, 12, 0, 41, 40}));
    const std::vector<int> before = Numbers(list);
    list.SendMessage(qwl::WM_KEYDOWN, 0x6B, 1);  // the keypad's plus
    EXPECT_EQ(Numbers(list), before);
    EXPECT_EQ(list.SortColumn(), az);
  });
}

// The zone around a column's left divider belongs to the column before it, and the first column
// has none, so there is nothing to resize.
TEST_F(SatelliteList, ATapAtTheFirstColumnsLeftEdgeNeitherSortsNorResizes) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS&) {
    page.OnStatus(SatelliteListRecord({Sat(5, 20, 30), Sat(12, 40, 10)}));
    CSatListCtrl& list = page.List();
    const qwl::CRect first = Cell(list, 0, 0);
    for (const int dx : {0, 2, 4}) {
      Send(list, qwl::WM_LBUTTONDOWN, {first.left + dx, Middle(first).y});
      EXPECT_EQ(list.SortColumn(), 0) << dx;
      // This is the check that catches an unwanted sort: column 0 is the sort column from the
      // start, so a sorting tap would leave the column alone and only turn the direction.
      EXPECT_TRUE(list.IsAscending()) << dx;
      EXPECT_EQ(list.ResizeColumn(), -1) << dx;
      Send(list, qwl::WM_LBUTTONUP, {first.left + dx, Middle(first).y});
    }
  });
}

TEST_F(SatelliteList, ADividerDragSetsTheWidthAndLeftOfTheColumnClosesIt) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS&) {
    page.OnStatus(SatelliteListRecord({Sat(5, 20, 30), Sat(12, 40, 10)}));
    CSatListCtrl& list = page.List();
    const int el = list.ListColumnOf(CSatelliteInfoEx::COL_EL);
    const qwl::CRect cell = Cell(list, 0, el);
    const int y = Middle(cell).y;
    // Two pixels inside the right edge still counts as the divider, so the tap starts a resize of
    // this column instead of sorting by it.
    Send(list, qwl::WM_LBUTTONDOWN, {cell.right - 2, y}, qwl::MK_LBUTTON);
    EXPECT_EQ(list.ResizeColumn(), el);
    EXPECT_EQ(list.SortColumn(), 0) << "a divider tap does not sort";
    struct Step {
      int x;
      int width;
    };
    // The width follows the pointer's distance from the column's left edge and stops at 0, so 10
    // pixels left of the edge gives 0 and not -10. The last step shows that a closed column can be
    // opened again within the same drag, to 30.
    for (const Step s : {Step{cell.left + 50, 50}, Step{cell.left, 0}, Step{cell.left - 10, 0}, Step{cell.left + 30, 30}}) {
      Send(list, qwl::WM_MOUSEMOVE, {s.x, y}, qwl::MK_LBUTTON);
      EXPECT_EQ(list.GetColumnWidth(el), s.width) << s.x - cell.left;
    }
    Send(list, qwl::WM_LBUTTONUP, {cell.left + 30, y});
    EXPECT_EQ(list.ResizeColumn(), -1);
    // The move still carries the button flag, so it is the list's own drag state, ended by the
    // button going up, that keeps the width at 30.
    Send(list, qwl::WM_MOUSEMOVE, {cell.left + 60, y}, qwl::MK_LBUTTON);
    EXPECT_EQ(list.GetColumnWidth(el), 30) << "no drag after the button went up";
    // The next column's left divider resizes the column before it.
    const qwl::CRect az = Cell(list, 0, el + 1);
    // The cell was read again after the drag because the narrower column has moved the next one to
    // the left. The old rectangle would miss the divider.
    Send(list, qwl::WM_LBUTTONDOWN, {az.left + 1, y}, qwl::MK_LBUTTON);
    EXPECT_EQ(list.ResizeColumn(), el);
  });
}

TEST_F(SatelliteList, ATapOnASatelliteOpensItsTooltipAndLeavingThePageClosesIt) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS& sheet) {
    page.OnStatus(SatelliteListRecord({Sat(5, 20, 30), Sat(12, 40, 10)}));
    CSatListCtrl& list = page.List();
    // Row 2 is satellite 12, after the header and satellite 5. A tap in the list opens the full
    // tooltip, not the brief one.
    Send(list, qwl::WM_LBUTTONDOWN, Middle(Cell(list, 2, 1)));
    ASSERT_TRUE(list.ToolTip().IsAlive());
    EXPECT_EQ(list.ToolTip().Satellite().number, 12);
    EXPECT_FALSE(list.ToolTip().IsBrief());
    Send(list, qwl::WM_LBUTTONDOWN, Middle(Cell(list, 0, 1)));
    EXPECT_FALSE(list.ToolTip().IsAlive()) << "a header tap closes it";
    Send(list, qwl::WM_LBUTTONDOWN, Middle(Cell(list, 1, 1)));
    ASSERT_TRUE(list.ToolTip().IsAlive());
    // The tooltip was opened again just before, so it is the change of page that closes it here.
    sheet.SetActivePage(0);
    EXPECT_FALSE(list.ToolTip().IsAlive());
  });
}

TEST_F(SatelliteList, OnlyTheRowsInViewAreDrawn) {
  WithPage<CStatusSatListPP>([&](CStatusSatListPP& page, CReceiverStatusPS&) {
    STATUS s;
    // The remainder keeps the elevation within 0 to 89 degrees, and the azimuth reaches 300 at
    // most. The 100 satellites fall into three groups, which gives 103 rows with the headers.
    for (int usi = 1; usi <= 100; ++usi) s.satellites[0][std::uint8_t(usi)] = Sat(std::uint8_t(usi), usi % 90, usi * 3);
    page.OnStatus(s);
    CSatListCtrl& list = page.List();
    ASSERT_EQ(list.GetItemCount(), 103);
    // The counter runs on over all paints, so only the difference taken around the grab tells how
    // many rows this one paint drew.
    const std::size_t before = list.DrawnRowCount();
    const QPixmap look = list.GetWidget()->grab();
    const std::size_t drawn = list.DrawnRowCount() - before;
    EXPECT_GT(drawn, 0u);
    // The two extra rows leave room for rows cut off at the edges of the view. With a page of 10
    // rows, for example, at most 12 of the 103 may be drawn.
    EXPECT_LE(drawn, std::size_t(list.GetCountPerPage() + 2));
  });
}

}  // namespace
}  // namespace tessanlib::testing
