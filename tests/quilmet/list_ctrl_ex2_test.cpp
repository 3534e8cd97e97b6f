// The owner-data list: cell placing rules, rows asked for only when painted, the bounded row
// cache, the message text, colour fall-back, and the row-storing list's classic interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>

#include "host.h"
#include "quilmet/ListCtrlEx2.h"
#include "quilmet/OwnerDrawRows.h"

namespace quilmet::testing {
namespace {

using qwl::CRect;
using ITEM = CListCtrlEx2::ITEM;
using SUBITEM = CListCtrlEx2::SUBITEM;

// A filled square has a known size and no transparent edge, so placing can be checked by its side
// alone.
QIcon ListCtrlEx2SolidIcon(int side) {
  QPixmap pm(side, side);
  pm.fill(Qt::darkGreen);
  return QIcon(pm);
}

TEST(ListCtrlEx2Rules, CellsPlaceImageIndentIconsAndTexts) {
  // ICON elements keep the address of a QIcon, so these two are named variables that outlive the
  // cases. The icon lambda takes a reference for the same reason: a copy would leave the element
  // pointing at a dead object.
  const QIcon wide = ListCtrlEx2SolidIcon(32), small = ListCtrlEx2SolidIcon(8);
  struct Case {
    const char* name;
    CListCtrlEx2::ELEMENT_PTR_ARRAY elements;
    int image;
    unsigned indent;
    CRect rect;
    std::vector<std::pair<int, int>> want;  // (element, left) of each placed element
    int wantWidth;
  };
  auto text = [](const wchar_t* s) { return std::make_shared<CListCtrlEx2::STRING>(s); };
  auto icon = [](const QIcon& i) { return std::make_shared<CListCtrlEx2::ICON>(&i); };
  // FixedMeasure makes a character 10 pixels wide, so "abc" takes 30. The 32 pixel icon does not
  // fit in 20 and uses no room, so the text after it starts at 0. An indent of 2 in a row 18 high
  // starts the text at 36 and ends it at 46. With indent 1 and an image, the image is at 18, the
  // text at 18 + 16 = 34 and the end at 44. Element -1 stands for the image. "abcde" fills all 50
  // pixels, so "zz" is not placed at all.
  const Case cases[] = {
      {"a text", {text(L"abc")}, -1, 0, {0, 0, 100, 20}, {{0, 0}}, 30},
      {"a text wider than the cell is cut at its edge", {text(L"abcdefghijkl")}, -1, 0, {0, 0, 50, 20}, {{0, 0}}, 50},
      {"an icon wider than the room is skipped, the next text still drawn",
       {icon(wide), text(L"ab")}, -1, 0, {0, 0, 20, 20}, {{1, 0}}, 20},
      {"icons that fit come first", {icon(small), text(L"ab")}, -1, 0, {0, 0, 100, 20}, {{0, 0}, {1, 8}}, 28},
      {"indent is nIndent row heights", {text(L"a")}, -1, 2, {0, 0, 200, 18}, {{0, 36}}, 46},
      {"the image comes before the elements", {text(L"a")}, 0, 1, {0, 0, 200, 18}, {{-1, 18}, {0, 34}}, 44},
      {"elements stop at the right edge", {text(L"abcde"), text(L"zz")}, -1, 0, {0, 0, 50, 20}, {{0, 0}}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SUBITEM cell;
    cell.elements = c.elements;
    cell.iImage = c.image;
    cell.nIndent = c.indent;
    // The cell height is passed as the row height too, which is the unit of the indent; {16, 16}
    // is the image size.
    const CellLayout l = LayoutCellElements(cell, c.rect, c.rect.Height(), {16, 16}, FixedMeasure());
    std::vector<std::pair<int, int>> got;
    for (const PlacedElement& p : l.placed) got.emplace_back(p.element, p.box.left);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(l.width, c.wantWidth);
  }
}

TEST(ListCtrlEx2Rules, AlignmentPseudoTextAndRowHeight) {
  // The content is 100 wide from 4 to 104. For a width of 30, right gives 104 - 30 = 74 and centre
  // 4 + (100 - 30) / 2 = 39. A width of 130 would give -26 on the right, so it is held at 4.
  const CRect content(4, 0, 104, 20);
  EXPECT_EQ(AlignCellContent(content, 30, qwl::LVCFMT_RIGHT).left, 74) << "right: flush with the right margin";
  EXPECT_EQ(AlignCellContent(content, 30, qwl::LVCFMT_CENTER).left, 39);
  EXPECT_EQ(AlignCellContent(content, 30, qwl::LVCFMT_LEFT).left, 4);
  EXPECT_EQ(AlignCellContent(content, 130, qwl::LVCFMT_RIGHT).left, 4) << "wider content starts at the left";

  struct Pseudo {
    unsigned width;
    int sample;
    unsigned want;
  };
  // A sample of 100 characters in 300 pixels means 3 pixels each. 57 pixels need 19 characters,
  // and 58 need 19.3, rounded up to 20 so that the pseudo text is never narrower than asked. A
  // sample width of 0 gives 0 instead of a division by zero.
  for (const Pseudo& p : {Pseudo{57, 300, 19}, Pseudo{58, 300, 20}, Pseudo{0, 300, 0}, Pseudo{10, 0, 0}}) {
    EXPECT_EQ(PseudoStringLength(p.width, 100, p.sample), p.want) << p.width << " px over " << p.sample;
  }
  struct Height {
    int current, bar, want;
  };
  // The bar size sets a minimum, 20 for 16 and 18 for 15, and a row that is already higher keeps
  // its height.
  for (const Height& h : {Height{10, 16, 20}, Height{25, 16, 25}, Height{0, 15, 18}, Height{20, 16, 20}}) {
    EXPECT_EQ(MeasuredRowHeight(h.current, h.bar), h.want) << h.current << " / " << h.bar;
  }
}

TEST(ListCtrlEx2Elements, TypedDataCarriesTheWholeContent) {
  const CListCtrlEx2::STRING s(L"Ab");
  const auto sd = s.GetTypedData();
  EXPECT_EQ(sd.type, L"STRING");
  // Two bytes for each character, low byte first, and no closing zero: two characters give exactly
  // four bytes.
  EXPECT_EQ(sd.data, (std::vector<std::uint8_t>{'A', 0, 'b', 0}));
  const QIcon i = ListCtrlEx2SolidIcon(4);
  const CListCtrlEx2::ICON e(&i);
  const auto id = e.GetTypedData();
  EXPECT_EQ(id.type, L"ICON");
  ASSERT_EQ(id.data.size(), sizeof(qwl::HICON)) << "every byte of the handle";
  qwl::HICON back = nullptr;
  // The bytes are copied out because a byte vector cannot be read as a handle directly. The handle
  // is the address of the icon, so it must compare equal to &i.
  std::memcpy(&back, id.data.data(), sizeof(back));
  EXPECT_EQ(back, &i);
}

// Rows made on request; counts the requests.
class CountingList : public CListCtrlEx2 {
 public:
  // Mutable because GetItem is const yet has to count. Tests set it to 0 just before the step they
  // measure.
  mutable int calls = 0;
  std::map<int, ITEM> special;

 protected:
  // A row listed in special is returned as it stands; others are made from their number. Row 8
  // gets "COM9" and row 9 starts again at "COM1".
  bool GetItem(int row, unsigned, ITEM& item) const override {
    ++calls;
    if (auto it = special.find(row); it != special.end()) {
      item = it->second;
      return true;
    }
    item.SetItem(0, L"Receiver " + pellard::ustring::i64toa(row));
    item.SetItem(1, L"COM" + pellard::ustring::i64toa(row % 9 + 1));
    return true;
  }
};

class OwnerDataTest : public ::testing::Test {
 protected:
  // The columns take 120 + 90 = 210 of the 230 pixels, so both are in view. The pixel checks
  // further down rely on these widths.
  void Make(CountingList& list, qwl::DWORD style = 0) {
    host.Place(list, L"SysListView32", style, {0, 0, 230, 190}, 600);
    list.InsertColumn(0, L"Device", qwl::LVCFMT_LEFT, 120);
    list.InsertColumn(1, L"Port", qwl::LVCFMT_RIGHT, 90);
  }
  static int Rows(QTreeView* view) {
    const int h = view->sizeHintForRow(0);
    // Rounds up, because a row cut off at the bottom is painted too: a viewport 170 high with rows
    // of 20 gives (170 + 19) / 20 = 9.
    return (view->viewport()->height() + h - 1) / h;
  }
  qwl::testing::WindowTestEnv env;
  ControlHost host;
};

TEST_F(OwnerDataTest, OnlyPaintedRowsAreAskedForAndTheCacheStaysBounded) {
  CountingList list;
  Make(list);
  // Make passed no style, so the list itself must have added the owner-data style.
  EXPECT_TRUE(list.GetStyle() & qwl::LVS_OWNERDATA);
  list.SetItemCountEx(100000);
  QTreeView* view = ReportViewOf(list);
  // The first paint settles layout and measuring. The count starts after it, so that only the
  // requests of the second paint are seen.
  ControlHost::Grab(list);
  list.calls = 0;
  ControlHost::Grab(list, QStringLiteral("owner_data_page"));
  const int page = Rows(view);
  // One row of slack either way covers a row that is partly visible at the edge.
  EXPECT_GE(list.calls, page - 1) << "each painted row once";
  EXPECT_LE(list.calls, page + 1) << "and nothing else of 100,000 rows";

  list.calls = 0;
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + list.GetCountPerPage());
  ControlHost::Grab(list);
  EXPECT_GE(list.calls, page - 1) << "a page scroll asks for the new page";
  EXPECT_LE(list.calls, page + 1);

  // Four separate blocks of 1000 rows put 4000 different rows through the measuring path, the last
  // block ending at row 99999, the last valid one.
  for (int top : {0, 5000, 50000, 99000}) {
    for (int r = top; r < top + 1000; ++r) {
      qwl::ListCell cell;
      ASSERT_TRUE(list.GetOwnerDataCell(r, 0, cell));
      EXPECT_FALSE(cell.text.empty()) << "a pseudo text for the list view's measure";
    }
  }
  EXPECT_LE(list.CacheSize(), CListCtrlEx2::kCacheLimit) << "rows recently drawn or measured only";
  // The count is the same as before, so the cache must be emptied by the call itself and not by a
  // change in the number.
  list.SetItemCountEx(100000);
  EXPECT_EQ(list.CacheSize(), 0u) << "a new count empties the cache";
}

TEST_F(OwnerDataTest, TheMessageTextReplacesTheRowsCentred) {
  CountingList list;
  Make(list);
  list.SetItemCountEx(3);
  list.SetDefaultText(L"No devices found");
  // Setting the message drops the three rows, so the list reports itself empty while the text is
  // shown.
  EXPECT_EQ(list.GetItemCount(), 0);
  list.calls = 0;
  const QImage shot = ControlHost::Grab(list, QStringLiteral("owner_data_message"));
  EXPECT_EQ(list.calls, 0) << "no rows are asked for";
  QWidget* viewport = ReportViewOf(list)->viewport();
  // The image covers the whole list, header included. Mapping the viewport into it keeps the dark
  // header text out of the scan.
  const QRect area(viewport->mapTo(list.GetWidget(), QPoint(0, 0)), viewport->size());
  // The limits start reversed, so the first dark pixel sets all four. If none is found, right
  // stays -1 and the ASSERT below stops the test before the averages are taken.
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (shot.pixelColor(x, y).lightness() < 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_GE(right, 0);
  EXPECT_NEAR((left + right) / 2, area.center().x(), 3) << "centred across";
  EXPECT_NEAR((top + bottom) / 2, area.center().y(), 4) << "and down";

  // The message outlives a count of 0, so an empty refresh does not wipe it; only a count with
  // rows to show clears it.
  list.SetItemCountEx(0);
  EXPECT_EQ(list.GetDefaultText(), L"No devices found") << "a count of 0 keeps the text";
  list.SetItemCountEx(5);
  EXPECT_TRUE(list.GetDefaultText().empty());
  EXPECT_EQ(list.GetItemCount(), 5);
}

QColor Q(qwl::COLORREF c) {
  return qwl::ToQColor(c);
}

TEST_F(OwnerDataTest, ColoursFallBackFromCellToRowToState) {
  CountingList list;
  Make(list);
  ITEM rowColour;
  rowColour.SetItem(0, L"row colour");
  rowColour.SetItem(1, L"x");
  rowColour.crBk = qwl::RGB(0xAA, 0x22, 0x22);
  // Copied from rowColour, so row 2 holds both colours and shows which of them wins in each
  // column.
  ITEM cellColour = rowColour;
  cellColour.subItems[1].crBk = qwl::RGB(0x22, 0x22, 0xAA);
  list.special[1] = rowColour;
  list.special[2] = cellColour;
  list.SetItemCountEx(4);
  // Rows 0 to 2 are selected so that their own colours have a selection colour to compete with.
  // Row 3 stays unselected as the normal case.
  for (int r : {0, 1, 2}) list.SetItemState(r, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  const QImage shot = ControlHost::Grab(list, QStringLiteral("owner_data_colours"));
  auto at = [&](int row, int col) {
    qwl::RECT r;
    EXPECT_TRUE(list.GetSubItemRect(row, col, qwl::LVIR_LABEL, r));
    // One pixel in from the cell's top left corner is background, clear of the text.
    return shot.pixelColor(r.left + 1, r.top + 1);
  };
  struct Case {
    int row, col;
    qwl::COLORREF want;
  };
  const Case cases[] = {
      {0, 0, qwl::GetSysColor(qwl::COLOR_BTNFACE)},  // selected, list without focus
      {0, 1, qwl::GetSysColor(qwl::COLOR_BTNFACE)},
      {1, 0, qwl::RGB(0xAA, 0x22, 0x22)},  // the row's own colour wins
      {2, 0, qwl::RGB(0xAA, 0x22, 0x22)},
      {2, 1, qwl::RGB(0x22, 0x22, 0xAA)},  // the cell's over the row's
      {3, 0, list.GetBkColor(CListCtrlEx2::esNormal)},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.row, c.col), Q(c.want)) << "row " << c.row << " col " << c.col;
}

TEST_F(OwnerDataTest, TheFocusedRowOfASingleSelectionListDrawsSelected) {
  CountingList list;
  Make(list, qwl::LVS_SINGLESEL);
  list.SetItemCountEx(3);
  // Sent as a message, so the list takes itself as focused without the test window having to be
  // active on the desktop.
  list.SendMessage(qwl::WM_SETFOCUS);
  QImage img(230, 20, QImage::Format_ARGB32);
  QPainter p(&img);
  qwl::DRAWITEMSTRUCT dis;
  dis.hDC = &p;
  dis.itemID = 1;
  dis.rcItem = qwl::RECT{0, 0, 230, 20};
  // Only the focus flag is set, not the selected one: in a single selection list the focused row
  // has to be drawn as selected by itself.
  dis.itemState = qwl::ODS_FOCUS;
  // The focus frame lays a faint tint over the row: colours are compared within a tolerance.
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
  };
  list.DrawItem(&dis);
  // x = 125 lies 5 pixels into the second column, which starts at 120. Its text is aligned right,
  // so this spot shows background.
  EXPECT_TRUE(near(img.pixelColor(125, 10), Q(qwl::GetSysColor(qwl::COLOR_HIGHLIGHT)))) << "focused list: esSelected";
  list.SendMessage(qwl::WM_KILLFOCUS);
  list.DrawItem(&dis);
  EXPECT_TRUE(near(img.pixelColor(125, 10), Q(qwl::GetSysColor(qwl::COLOR_BTNFACE))))
      << "without focus: esSelectedInactive";
  // Readable: the text stands out from that background as body text must (a contrast of 4.5:1).
  const auto luminance = [](qwl::COLORREF c) {
    const auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qwl::GetRValue(c)) + 0.7152 * channel(qwl::GetGValue(c)) + 0.0722 * channel(qwl::GetBValue(c));
  };
  const double text = luminance(list.GetTextColor(CListCtrlEx2::esSelectedInactive));
  const double back = luminance(list.GetBkColor(CListCtrlEx2::esSelectedInactive));
  EXPECT_GE((std::max(text, back) + 0.05) / (std::min(text, back) + 0.05), 4.5) << "a selection without focus is readable";
  // Without the focus flag no frame tints the row, so the colour can be compared exactly.
  dis.itemState = 0;
  list.DrawItem(&dis);
  EXPECT_EQ(img.pixelColor(125, 10), Q(list.GetBkColor(CListCtrlEx2::esNormal))) << "not focused: normal";
}

class StdListTest : public OwnerDataTest {};

TEST_F(StdListTest, ClassicInterfaceOverTheStoredRows) {
  CListCtrlExStd list;
  host.Place(list, L"SysListView32", 0, {0, 0, 230, 190}, 700);
  list.InsertColumn(0, L"T1", qwl::LVCFMT_LEFT, 100);
  list.InsertColumn(1, L"T2", qwl::LVCFMT_LEFT, 100);
  // The last argument, 7, is the item data that GetItemData(0) reads back below.
  EXPECT_EQ(list.InsertItem(-5, L"r1", -1, 0, 7), 0) << "a negative index inserts at the top";
  EXPECT_EQ(list.InsertItem(1, L"r2"), 1);
  EXPECT_EQ(list.InsertItem(2, L"r3"), 2);
  EXPECT_EQ(list.InsertItem(999, L"r4"), 3) << "past the end: at the end";
  EXPECT_NE(list.SetItemText(0, 1, L"x"), nullptr);
  EXPECT_NE(list.SetItemText(1, 1, L"y"), nullptr);
  // Row 9 does not exist, so the result is null and no row is added.
  EXPECT_EQ(list.SetItemText(9, 1, L"z"), nullptr);
  const QIcon icon = ListCtrlEx2SolidIcon(8);
  list.SetItemText(2, 1,
                   CListCtrlEx2::ELEMENT_PTR_ARRAY{std::make_shared<CListCtrlEx2::STRING>(L"a"),
                                                   std::make_shared<CListCtrlEx2::ICON>(&icon),
                                                   std::make_shared<CListCtrlEx2::STRING>(L"b")});
  EXPECT_EQ(list.GetItemText(2, 1), L"a b") << "texts joined by one blank, icons skipped";
  EXPECT_EQ(list.GetItemText(2, 5), L"");
  EXPECT_EQ(list.GetItemText(-1, 0), L"");
  EXPECT_EQ(list.GetItemData(0), 7u);
  // A bad index has no error flag of its own: the result is 0xFFFFFFFF, which a row could also
  // hold as its data.
  EXPECT_EQ(list.GetItemData(-1), 0xFFFFFFFFu);
  // Four rows have indexes 0 to 3, so 4 is the first one past the end.
  EXPECT_FALSE(list.SetItemData(4, 1));

  list.SetItemState(0, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  ASSERT_TRUE(list.CopyToClipboard(true, true));
  // With both flags on, the column titles come first and only the selected row follows. With both
  // off, all four rows are copied without titles, and r4 keeps its tab although its second cell is
  // empty.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("T1\tT2\r\nr1\tx\r\n"));
  ASSERT_TRUE(list.CopyToClipboard(false, false));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("r1\tx\r\nr2\ty\r\nr3\ta b\r\nr4\t\r\n"));

  list.GetHeaderCtrlEx().SetSortingMark(1, CHeaderCtrlEx::smUp);
  ControlHost::Grab(list, QStringLiteral("std_list"));
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

}  // namespace
}  // namespace quilmet::testing
