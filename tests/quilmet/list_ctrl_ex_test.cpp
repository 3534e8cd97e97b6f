// The header with sorting marks and the extended item list: drawing records by index or by item
// data, row and cell records, whole-row records, repaints, check boxes that follow the selection,
// auto-size and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>

#include "host.h"
#include "quilmet/ListCtrlEx.h"
#include "quilmet/OwnerDrawRows.h"
#include "qwl/draw.h"
#include "qwl/harness/input.h"
#include "qwl/screen.h"

namespace quilmet::testing {
namespace {

using qwl::CRect;
using Mark = CHeaderCtrlEx::ESortingMark;

// The steps run in order on one header, so each row starts from the column and mark the row before
// it left behind; reordering the table changes what every later row must expect.
TEST(HeaderCtrlEx, ColumnClicksMoveAndFlipTheMark) {
  struct Step {
    int click;
    int wantColumn;
    Mark wantMark;
  };
  CHeaderCtrlEx header;
  // Starting at column 0 with a descending mark lets the first step show that a click on column 2
  // moves the mark without resetting it to ascending.
  header.SetSortingMark(0, CHeaderCtrlEx::smDown);
  const Step steps[] = {
      {2, 2, CHeaderCtrlEx::smDown},  // another column takes the mark as it is
      {2, 2, CHeaderCtrlEx::smUp},    // the same column flips it
      {2, 2, CHeaderCtrlEx::smDown},
      {-1, -1, CHeaderCtrlEx::smNone},  // -1 clears it
      {1, 1, CHeaderCtrlEx::smUp},      // no mark becomes ascending
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.click);
    header.OnColumnClick(s.click);
    int column = 0;
    Mark mark = CHeaderCtrlEx::smNone;
    header.GetSortingMark(column, mark);
    EXPECT_EQ(column, s.wantColumn);
    EXPECT_EQ(mark, s.wantMark);
  }
}

TEST(HeaderCtrlEx, TitleAndMarkPlacesByAlignment) {
  struct Case {
    const char* name;
    int format;
    bool ok;
    CRect title;
    CRect mark;
  };
  const Case cases[] = {
      {"left: mark at the right end", HDF_LEFT, true, {0, 0, 90, 20}, {90, 0, 100, 20}},
      {"centre: mark at the right end", HDF_CENTER, true, {0, 0, 90, 20}, {90, 0, 100, 20}},
      {"right: mark at the left end", HDF_RIGHT, true, {10, 0, 100, 20}, {0, 0, 10, 20}},
      {"alignment bits 3 name no alignment", 3, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeaderItemLayout l;
    // HDF_OWNERDRAW is mixed in so that the alignment has to be picked out of a format carrying
    // other bits. The mark is 10 wide: in a 100-pixel item the left-aligned title keeps 0 to 90
    // and the mark takes 90 to 100.
    ASSERT_EQ(LayoutHeaderItem(CRect(0, 0, 100, 20), c.format | HDF_OWNERDRAW, 10, l), c.ok);
    // A refused format promises nothing about the layout, so its rectangles are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(l.title.left, c.title.left);
    EXPECT_EQ(l.title.right, c.title.right);
    EXPECT_EQ(l.mark.left, c.mark.left);
    EXPECT_EQ(l.mark.right, c.mark.right);
  }
  QImage img(100, 20, QImage::Format_ARGB32);
  QPainter p(&img);
  // The drawing reports the same refusal through its return value. A painter on an image is enough
  // here, as the function needs no header window.
  EXPECT_FALSE(CHeaderCtrlEx::DrawItemText(p, CRect(0, 0, 100, 20), 3, L"Name", CHeaderCtrlEx::smUp));
  EXPECT_TRUE(CHeaderCtrlEx::DrawItemText(p, CRect(0, 0, 100, 20), HDF_RIGHT, L"Name", CHeaderCtrlEx::smUp));
}

// Records its repaints (row -1: the whole list).
class RecordingList : public CListCtrlEx {
 public:
  using CListCtrlEx::CListCtrlEx;
  // Filled by InvalidateItem below. Tests clear it just before the action they measure, because
  // filling and earlier records may leave entries.
  std::vector<std::pair<int, int>> repaints;
  std::vector<int> columnClicks;
  // The lParam points to a notification header only for WM_NOTIFY, so nothing is read through nm
  // until the message has been tested, and iSubItem only once the code is known. The click is
  // noted and the mark moved before the base class handles the notification.
  qwl::BOOL OnChildNotify(qwl::UINT msg, qwl::WPARAM w, qwl::LPARAM l, qwl::LRESULT* r) override {
    const auto* nm = reinterpret_cast<const qwl::NMLISTVIEW*>(l);
    if (msg == qwl::WM_NOTIFY && nm && nm->hdr.code == qwl::LVN_COLUMNCLICK) {
      columnClicks.push_back(nm->iSubItem);
      GetHeaderCtrlEx().OnColumnClick(nm->iSubItem);  // as an owner that sorts does
    }
    return CListCtrlEx::OnChildNotify(msg, w, l, r);
  }

 protected:
  // Notes the request and still passes it on, so the widget repaints as it would without the
  // recording.
  void InvalidateItem(int row, int col) override {
    repaints.emplace_back(row, col);
    CListCtrlEx::InvalidateItem(row, col);
  }
};

class ListCtrlExTest : public ::testing::Test {
 protected:
  // Rows "r0".."r{n-1}" with two more columns; item data from data (index when empty).
  void Fill(RecordingList& list, qwl::DWORD style, int rows, std::vector<std::uintptr_t> data = {}) {
    // The three columns take 80 + 70 + 70 = 220 pixels of the 230 the list is wide. Row 1, for
    // example, reads "r1", "COM2", "115200".
    host.Place(list, L"SysListView32", qwl::LVS_REPORT | qwl::LVS_OWNERDRAWFIXED | style, {0, 0, 230, 190}, 500);
    list.InsertColumn(0, L"Name", qwl::LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"Port", qwl::LVCFMT_LEFT, 70);
    list.InsertColumn(2, L"Baud", qwl::LVCFMT_RIGHT, 70);
    for (int r = 0; r < rows; ++r) {
      list.InsertItem(r, L"r" + pellard::ustring::i64toa(r));
      list.SetItemText(r, 1, L"COM" + pellard::ustring::i64toa(r + 1));
      list.SetItemText(r, 2, L"115200");
      // When data is given it must hold at least one value per row, since it is indexed by row
      // without a check.
      list.SetItemData(r, data.empty() ? static_cast<std::uintptr_t>(r) : data[static_cast<std::size_t>(r)]);
    }
    ControlHost::Grab(list);  // lays the rows out
  }
  // The colour just inside the left edge of a cell (background, away from the text).
  static QColor CellColour(const QImage& shot, RecordingList& list, int row, int col) {
    // The shot must come from this same list in its present layout, as the rectangle is asked for
    // now and applied to the picture. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    qwl::RECT r;
    EXPECT_TRUE(list.GetSubItemRect(row, col, qwl::LVIR_LABEL, r));
    return shot.pixelColor(r.left + 2, r.top + 2);
  }
  // Declared before the host so that it is built first and destroyed last; the lists, being locals
  // of the test bodies, go before both.
  qwl::testing::WindowTestEnv env;
  ControlHost host;
};

const QColor kRed(0xCC, 0x22, 0x22), kGreen(0x22, 0xAA, 0x22), kBlue(0x22, 0x44, 0xCC);

// Sets the background alone; the other fields keep the defaults of the record.
CListCtrlEx::CustomDrawInfo Back(QColor c) {
  CListCtrlEx::CustomDrawInfo i;
  i.crBk = qwl::RGB(c.red(), c.green(), c.blue());
  return i;
}

// Compares rather than subtracts: the values are unsigned, so 10 - 30 would wrap to a huge number
// instead of giving a negative result. The third argument, the one passed to SortItems, is not
// needed.
int CompareData(std::uintptr_t a, std::uintptr_t b, std::uintptr_t) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// With data 30, 10, 20 the sorted order is r1, r2, r0. A record keyed by data 10 moves with r1 to
// row 0, while one keyed by index 1 stays at row 1 and now colours r2.
TEST_F(ListCtrlExTest, RecordsKeyedByDataFollowTheirRowThroughASort) {
  for (const bool byData : {true, false}) {
    SCOPED_TRACE(byData ? "keyed by item data" : "keyed by index");
    RecordingList list(byData);
    Fill(list, 0, 3, {30, 10, 20});  // "r1" carries 10
    list.EnableItemCustomDraw(byData ? 10 : 1, -1, Back(kRed));
    list.SortItems(&CompareData, 0);  // "r1" moves to the top
    ASSERT_EQ(list.GetItemText(0, 0), L"r1");
    const QImage shot = ControlHost::Grab(list, byData ? QStringLiteral("list_ex_by_data") : QString());
    EXPECT_EQ(CellColour(shot, list, 0, 1) == kRed, byData);
    EXPECT_EQ(CellColour(shot, list, 1, 1) == kRed, !byData);

    // Drops the repaints caused by filling, sorting and the first record, so that the count below
    // belongs to the colour change alone.
    list.repaints.clear();
    list.EnableItemCustomDraw(byData ? 10 : 1, -1, Back(kBlue));
    ASSERT_EQ(list.repaints.size(), 1u);
    EXPECT_EQ(list.repaints[0].first, byData ? 0 : 1) << "the row that carries the key repaints";
    list.repaints.clear();
    list.EnableItemCustomDraw(byData ? 10 : 1, -1, Back(kBlue));
    EXPECT_TRUE(list.repaints.empty()) << "an equal record repaints nothing";
  }
}

TEST_F(ListCtrlExTest, CellRecordsFallBackToTheRowAndWholeRowsSpanTheColumns) {
  RecordingList list;
  Fill(list, 0, 3);
  // Fill gets no data here, so each row's item data equals its index and the keys 0 and 2 mean the
  // same rows in either mode. Column -1 makes the record the row's; the next call overrides it for
  // column 1 only.
  list.EnableItemCustomDraw(0, -1, Back(kGreen));
  list.EnableItemCustomDraw(0, 1, Back(kBlue));
  CListCtrlEx::CustomDrawInfo whole = Back(kRed);
  whole.bEntireRow = true;
  whole.uFormat = qwl::DT_CENTER;
  // White text can be told from the red behind it by lightness: kRed has (204 + 34) / 2 = 119,
  // well under the 200 the scan below asks for.
  whole.crText = qwl::RGB(0xFF, 0xFF, 0xFF);
  list.EnableItemCustomDraw(2, -1, whole);
  const QImage shot = ControlHost::Grab(list, QStringLiteral("list_ex_records"));
  EXPECT_EQ(CellColour(shot, list, 0, 0), kGreen) << "no record of its own: the row's";
  EXPECT_EQ(CellColour(shot, list, 0, 1), kBlue);
  EXPECT_EQ(CellColour(shot, list, 0, 2), kGreen);
  EXPECT_NE(CellColour(shot, list, 1, 0), kGreen) << "other rows draw as usual";

  qwl::RECT row;
  // For subitem 0, LVIR_BOUNDS covers the whole row and not just the first column, which gives the
  // scan its full width.
  ASSERT_TRUE(list.GetSubItemRect(2, 0, qwl::LVIR_BOUNDS, row));
  EXPECT_EQ(CellColour(shot, list, 2, 2), kRed) << "a whole-row record spans every column";
  // The scan goes column by column from the left, so first is set once and last ends at the
  // rightmost light pixel. If no text is found, first stays -1 and the ASSERT stops the test
  // before the centre is worked out.
  int first = -1, last = -1;  // the white text's extent
  for (int x = row.left; x < row.right; ++x) {
    for (int y = row.top; y < row.bottom; ++y) {
      if (shot.pixelColor(x, y).lightness() > 200) {
        if (first < 0) first = x;
        last = x;
      }
    }
  }
  ASSERT_GE(first, 0) << "column 0's text is drawn";
  EXPECT_NEAR((first + last) / 2, (row.left + row.right) / 2, 4) << "centred across the row";
  // The columns span about 220 pixels, so centred text lies around 110, past the end of column 0
  // at 80.
  EXPECT_GT(first, 80) << "not in column 0 alone";
}

TEST_F(ListCtrlExTest, CheckingASelectedRowChecksEverySelectedRow) {
  struct Case {
    const char* name;
    qwl::DWORD style;
    std::vector<int> wantChecked;
  };
  const Case cases[] = {
      {"multi-selection", 0, {1, 3, 5}},
      {"single selection", qwl::LVS_SINGLESEL, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingList list;
    Fill(list, c.style, 7);
    list.SetExtendedStyle(qwl::LVS_EX_CHECKBOXES);
    // Row 3 is selected last on purpose: under LVS_SINGLESEL each selection replaces the one
    // before, so 3 is the one left and the check reaches no other row.
    for (int r : {1, 5, 3}) list.SetItemState(r, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
    list.SetCheck(3, qwl::TRUE);
    std::vector<int> checked;
    for (int r = 0; r < 7; ++r) {
      if (list.GetCheck(r)) checked.push_back(r);
    }
    EXPECT_EQ(checked, c.wantChecked);
  }
}

TEST_F(ListCtrlExTest, ATickOnARowOutsideTheSelectionSpreadsToTheSelectedRowsToo) {
  RecordingList list;
  Fill(list, 0, 7);
  list.SetExtendedStyle(qwl::LVS_EX_CHECKBOXES);
  // Row 3 is left out of the selection, unlike in the test above, so the spreading cannot depend
  // on the ticked row being selected itself.
  for (int r : {1, 5}) list.SetItemState(r, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  list.SetCheck(3, qwl::TRUE);
  std::vector<int> checked;
  for (int r = 0; r < 7; ++r) {
    if (list.GetCheck(r)) checked.push_back(r);
  }
  EXPECT_EQ(checked, (std::vector<int>{1, 3, 5}));
}

TEST_F(ListCtrlExTest, CheckBoxesShowTheLibrarysImages) {
  RecordingList list;
  Fill(list, 0, 2);
  EXPECT_EQ(list.GetImageList(qwl::LVSIL_STATE), nullptr);
  list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.GetImageList(qwl::LVSIL_STATE), nullptr) << "no check boxes, no check images";
  // SetExtendedStyle returns the style that was in force before the call, hence the full-row bit
  // without the check-box bit.
  EXPECT_EQ(list.SetExtendedStyle(qwl::LVS_EX_CHECKBOXES | qwl::LVS_EX_FULLROWSELECT), qwl::LVS_EX_FULLROWSELECT);
  // Compares addresses: the list must show its own image list, not another with the same pictures.
  EXPECT_EQ(list.GetImageList(qwl::LVSIL_STATE), &list.GetStateImageList());
  EXPECT_EQ(list.GetStateImageList().GetImageCount(), 2) << "unchecked and checked";
}

TEST_F(ListCtrlExTest, AutosizeStopsAfterTheLastColumnAndHeaderDragRepaintsOnceAtItsEnd) {
  RecordingList list;
  Fill(list, 0, 3);
  EXPECT_EQ(list.AutosizeColumns(true), 3) << "columns 0, 1 and 2";

  QHeaderView* header = ReportViewOf(list)->header();
  // Sizing the columns may have asked for repaints; only those from the drag are to be counted.
  list.repaints.clear();
  const int before = header->sectionSize(0);
  // The last pixel of section 0, close enough to its edge for the header to take the press as a
  // resize and not as a click on the title.
  const int divider = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
  const QPoint start(divider, header->height() / 2);
  // Events go straight to the header's viewport. The buttons argument is what is still held down
  // after the event, so the release passes NoButton.
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(header->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &e);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  // Six moves of 5 pixels, 30 in all, give a repaint on every move a chance to show up in the
  // list.
  for (int dx = 5; dx <= 30; dx += 5) send(QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
  EXPECT_TRUE(list.repaints.empty()) << "nothing while dragging";
  send(QEvent::MouseButtonRelease, start + QPoint(30, 0), Qt::NoButton);
  EXPECT_EQ(header->sectionSize(0), before + 30) << "the divider moved with the finger";
  ASSERT_EQ(list.repaints.size(), 1u) << "one repaint at the end of the drag";
  EXPECT_EQ(list.repaints[0].first, -1) << "of the whole list";
}

TEST_F(ListCtrlExTest, ColumnsSizedToTheirHeaderShowTheWholeTitleAndItsMark) {
  // Titles wider than every cell below them, one column carrying the sorting mark.
  RecordingList list;
  host.Place(list, L"SysListView32", qwl::LVS_REPORT | qwl::LVS_OWNERDRAWFIXED, {0, 0, 230, 190}, 500);
  const wchar_t* titles[] = {L"Echo", L"Dup", L"Baud Rate"};
  const int formats[] = {qwl::LVCFMT_LEFT, qwl::LVCFMT_LEFT, qwl::LVCFMT_RIGHT};
  // Columns start 5 pixels wide, so a title that fits afterwards can only do so because
  // AutosizeColumns widened its column.
  for (int c = 0; c < 3; ++c) list.InsertColumn(c, titles[c], formats[c], 5);
  list.InsertItem(0, L"A");
  list.SetItemText(0, 2, L"1");
  // Set before the columns are sized, because the width for column 1 has to include the mark.
  list.GetHeaderCtrlEx().SetSortingMark(1, CHeaderCtrlEx::smUp);
  list.AutosizeColumns(true);
  ControlHost::Grab(list, QStringLiteral("list_ex_header_sized"));

  QHeaderView* header = ReportViewOf(list)->header();
  const QFontMetrics title(header->font());
  const QFontMetrics symbols(pellard::GetGUIFonts().GetSymbolFont());
  // The margin is taken off at both ends of a section, so a title has the section's width less
  // twice this value, and less the mark in column 1.
  const int inset = 2 * pellard::GetSystemMetrics(qwl::SM_CXEDGE);
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    // Where the drawing puts the title in the section as it is now.
    const int mark = c == 1 ? symbols.horizontalAdvance(QChar(pellard::CGUIFonts::SymbolChar(CHeaderCtrlEx::m_chUp))) : 0;
    HeaderItemLayout l;
    // Only the widths matter here; the height of 20 merely completes the rectangle.
    ASSERT_TRUE(LayoutHeaderItem(CRect(inset, 0, header->sectionSize(c) - inset, 20), formats[c], mark, l));
    EXPECT_GE(l.title.Width(), title.horizontalAdvance(QString::fromWCharArray(titles[c])))
        << "the title is cut to an ellipsis";
  }
}

TEST_F(ListCtrlExTest, TappedTitlesReportTheColumnAndCarryTheMark) {
  RecordingList list;
  Fill(list, 0, 3);
  QHeaderView* header = ReportViewOf(list)->header();
  // The position is worked out at each tap, in the middle of the section and away from the
  // dividers, where a press would start a resize. The tap reaches the list as LVN_COLUMNCLICK, and
  // RecordingList then moves the mark.
  auto tap = [&](int col) {
    qwl::testing::MouseClick(header->viewport(),
                             QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                                    header->height() / 2));
  };
  tap(1);
  tap(1);
  tap(2);
  EXPECT_EQ(list.columnClicks, (std::vector<int>{1, 1, 2}));
  int column = 0;
  Mark mark = CHeaderCtrlEx::smNone;
  list.GetHeaderCtrlEx().GetSortingMark(column, mark);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(mark, CHeaderCtrlEx::smDown) << "up, down, then column 2 keeps down";
  ControlHost::Grab(list, QStringLiteral("list_ex_sorted"));
}

TEST_F(ListCtrlExTest, CopiesTitlesAndRowsToTheClipboard) {
  RecordingList list;
  Fill(list, 0, 2);
  // Stops on failure, since the text compared next would otherwise be whatever the clipboard held
  // before. Cells are parted by tabs, and each line, the last one included, ends in CR LF.
  ASSERT_TRUE(list.CopyToClipboard());
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Name\tPort\tBaud\r\nr0\tCOM1\t115200\r\nr1\tCOM2\t115200\r\n"));
}

}  // namespace
}  // namespace quilmet::testing
