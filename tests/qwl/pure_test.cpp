// The layer's pure rules, without windows: layout, dialog units, fonts, text placement, colours,
// sorting marks, three-state trees, help addresses, filters, menus and keys.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <functional>

#include "qwl/dialogtemplate.h"
#include "qwl/draw.h"
#include "qwl/filedlg.h"
#include "qwl/help.h"
#include "qwl/keys.h"
#include "qwl/layout.h"
#include "qwl/menu.h"
#include "qwl/msgbox.h"
#include "qwl/sortmarks.h"
#include "qwl/threestate.h"

namespace qwl {
namespace {

TEST(Layout, FractionsMoveAndGrowByTheClientChange) {
  struct Case {
    // The cases show the order of the four fractions: the share of dx that moves the rectangle,
    // the share of dy that moves it, then the shares that widen and heighten it.
    layout::Fractions f;
    int dx, dy;
    CRect expected;
  };
  // A control 50 wide and 14 high. In the fourth case the left edge goes to 10 + 21 = 31, but the
  // right edge to 60 + 41 = 101 and not 102: rounding the move and the growth separately and
  // adding them up would push it a pixel too far.
  const CRect r(10, 20, 60, 34);
  const Case cases[] = {
      {{0.5, 1, 0, 0}, 40, 30, CRect(30, 50, 80, 64)},    // OK button: 20 right, 30 down, same size
      {{0, 0, 1, 1}, 40, 30, CRect(10, 20, 100, 64)},     // list fills the added area
      {{0, 0, 0.5, 0}, 41, 0, CRect(10, 20, 81, 34)},     // left column: +20.5 rounds to 21
      {{0.5, 0, 0.5, 0}, 41, 0, CRect(31, 20, 101, 34)},  // right column starts where the left ends
      {{0.5, 0, 0, 0}, -41, 0, CRect(-11, 20, 39, 34)},   // -20.5 rounds away from zero
      {{0, 0, 1, 1}, -100, -100, CRect(10, 20, 10, 20)},  // never turned inside out
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout::Apply(r, c.f, c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
  }
}

// Horizontal units are quarters of the base width and vertical ones eighths of the base height.
// For the rectangle below, left is 7 * 6 / 4 = 10.5, so 11; top 7 * 13 / 8 = 11.4, so 11; right 57
// * 6 / 4 = 85.5, so 86; bottom 21 * 13 / 8 = 34.1, so 34.
TEST(DialogUnits, MapByBaseUnitsWithThePlatformsRounding) {
  EXPECT_EQ(MulDiv(7, 6, 4), 11);    // 10.5 rounds up
  EXPECT_EQ(MulDiv(-7, 6, 4), -11);  // and away from zero below it
  // A zero divisor answers -1 instead of dividing, as MulDiv does on Windows.
  EXPECT_EQ(MulDiv(1, 2, 0), -1);
  // Each edge is mapped on its own: (7, 7) size 50 x 14 with base units 6 x 13.
  EXPECT_EQ(MapDialogRect(7, 7, 50, 14, BaseUnits{6, 13}), CRect(11, 11, 86, 34));
  EXPECT_EQ(MapDialogSize(100, 80, BaseUnits{6, 13}), (SIZE{150, 130}));
}

TEST(DialogUnits, TemplateFontsScaleUpToWholePoints) {
  EXPECT_EQ(ScaledPointSize(8, 1.0), 8u);
  EXPECT_EQ(ScaledPointSize(8, 1.3), 11u);  // 10.4 raised to 11
  EXPECT_EQ(ScaledPointSize(8, 1.5), 12u);
  EXPECT_EQ(ScaledPointSize(8, 2.0), 16u);
  EXPECT_EQ(SubstituteFace(L"Tahoma"), QStringLiteral("DejaVu Sans"));
  // The lower-case name finds its substitute too.
  EXPECT_EQ(SubstituteFace(L"courier new"), QStringLiteral("DejaVu Sans Mono"));
}

// A made-up font, 10 pixels per character and 12 per line, so that the expected positions can be
// worked out by hand and don't depend on the fonts installed.
TextMeasure TenPerChar() {
  return TextMeasure{[](std::wstring_view s) { return static_cast<int>(s.size()) * 10; }, 12};
}

TEST(DrawTextLayout, PlacesAndMeasuresAsThePlatform) {
  const CRect box(0, 0, 100, 40);
  auto one = [&](std::wstring_view t, UINT flags) { return LayoutDrawText(t, box, flags, TenPerChar()); };

  // The text is 4 * 10 = 40 wide: x is (100 - 40) / 2 = 30 and y is (40 - 12) / 2 = 14. Aligned
  // right, it starts at 100 - 40 = 60.
  auto centred = one(L"abcd", DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  ASSERT_EQ(centred.lines.size(), 1u);
  EXPECT_EQ(centred.lines[0].x, 30);
  EXPECT_EQ(centred.lines[0].y, 14);
  EXPECT_EQ(one(L"abcd", DT_SINGLELINE | DT_RIGHT).lines[0].x, 60);

  // The mnemonic is an index into the text after the ampersand is taken out, so 0 means the F. A
  // doubled ampersand leaves one, and DT_NOPREFIX leaves the text as it is.
  auto mnemonic = one(L"&File", DT_SINGLELINE);
  EXPECT_EQ(mnemonic.lines[0].text, L"File");
  EXPECT_EQ(mnemonic.lines[0].mnemonic, 0);
  EXPECT_EQ(one(L"a&&b", DT_SINGLELINE).lines[0].text, L"a&b");
  EXPECT_EQ(one(L"a&b", DT_SINGLELINE | DT_NOPREFIX).lines[0].text, L"a&b");

  // "one two three" would need 130 of the 100 pixels, so the line breaks after "two" and drops the
  // space there. "three four" needs exactly 100 and still fits.
  auto wrapped = one(L"one two three four", DT_WORDBREAK);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(wrapped.lines[0].text, L"one two");
  EXPECT_EQ(wrapped.lines[1].text, L"three four");
  EXPECT_EQ(wrapped.lines[1].y, 12);

  // Measuring shrinks the box to the text: the widest line gives 100 and two lines of 12 give 24.
  auto measured = one(L"one two three four", DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(measured.bounds, CRect(0, 0, 100, 24));
  EXPECT_EQ(one(L"abc", DT_SINGLELINE | DT_CALCRECT).bounds, CRect(0, 0, 30, 12));

  // Sixteen characters need 160 pixels. The three dots take 30, which leaves room for seven
  // letters in the 100.
  EXPECT_EQ(one(L"abcdefghijklmnop", DT_SINGLELINE | DT_END_ELLIPSIS).lines[0].text, L"abcdefg...");
}

// The kept texts land on the same pixels as DrawTextWin's, also from the second drawing on (shaped
// once); the ones it does not keep are drawn by DrawTextWin itself.
TEST(CachedText, DrawsWhatDrawTextWinDrawsShapingEachTextOnce) {
  struct Case {
    const wchar_t* text;
    UINT flags;
    bool kept;
  };
  // What the cache leaves to DrawTextWin are texts with a live ampersand, a line break or word
  // wrapping; "R&D" is kept once DT_NOPREFIX makes its ampersand an ordinary character. The empty
  // text counts as kept.
  const Case cases[] = {
      {L"G12", DT_SINGLELINE | DT_VCENTER, true},
      {L"45+", DT_SINGLELINE | DT_VCENTER | DT_RIGHT, true},
      {L"123.4", DT_CENTER, true},
      {L"a text far wider than its cell", DT_SINGLELINE | DT_RIGHT, true},
      {L"under", DT_SINGLELINE | DT_BOTTOM | DT_NOCLIP, true},
      {L"R&D", DT_SINGLELINE, false},
      {L"R&D", DT_SINGLELINE | DT_NOPREFIX, true},
      {L"two\r\nlines", 0, false},
      {L"one two three four", DT_WORDBREAK, false},
      {L"", DT_CENTER, true},
  };
  const RECT cell{6, 4, 70, 30};
  // Each drawing gets a fresh white image with the same font and pen, so that two drawings can be
  // compared pixel for pixel.
  auto drawn = [&](const QFont& font, const std::function<void(QPainter&)>& draw) {
    QImage image(90, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::darkBlue);
    draw(p);
    return image;
  };
  // Without this picture a DrawTextWin that painted nothing would agree with a cache that painted
  // nothing, and the test would pass.
  const QImage blank = drawn(QGuiApplication::font(), [](QPainter&) {});
  QFont bold = QGuiApplication::font();
  bold.setBold(true);
  for (const QFont& font : {QGuiApplication::font(), bold}) {
    // A new cache for each font, so that Shaped() counts this font's texts alone.
    CachedText cache;
    std::size_t kept = 0;
    for (const Case& c : cases) {
      const QImage expected = drawn(font, [&](QPainter& p) {
        RECT r = cell;
        DrawTextWin(p, c.text, r, c.flags);
      });
      if (*c.text) {
        EXPECT_NE(expected, blank) << "nothing drawn";
      }
      // The first pass may shape the text, the second has to draw it from what was kept.
      for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(drawn(font, [&](QPainter& p) { cache.Draw(p, c.text, cell, c.flags); }), expected)
            << "\"" << QString::fromWCharArray(c.text).toStdString() << "\" flags " << c.flags << " pass " << pass;
      }
      if (c.kept) ++kept;
    }
    // Seven of the ten cases are kept. Each was drawn twice, yet the count must be 7 and not 14.
    EXPECT_EQ(cache.Shaped(), kept);
  }
}

TEST(Colours, MixGivesTheFirstColoursShare) {
  const COLORREF a = RGB(200, 0, 100), b = RGB(0, 100, 0);
  EXPECT_EQ(MixColors(a, b, 255), a);
  EXPECT_EQ(MixColors(a, b, 0), b);
  // The weight counts in 255ths: the exact shares are 100.4 for red, 49.8 for green and 50.2 for
  // blue.
  EXPECT_EQ(MixColors(a, b, 128), RGB(100, 50, 50));
  EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

// The direction belongs to the marks as a whole and not to one column: the Down reached on column
// 2 carries over to column 0, and -1 drops it together with the column.
TEST(SortMarks, ClickFlipsTheSortedColumnAndMinusOneClears) {
  SortMarks m;
  m.OnColumnClick(2);
  EXPECT_EQ(m.column, 2);
  EXPECT_EQ(m.mark, SortMarks::Up);
  m.OnColumnClick(2);
  EXPECT_EQ(m.mark, SortMarks::Down);
  m.OnColumnClick(0);  // another column keeps the direction
  EXPECT_EQ(m.column, 0);
  EXPECT_EQ(m.mark, SortMarks::Down);
  m.OnColumnClick(-1);
  EXPECT_EQ(m.column, -1);
  EXPECT_EQ(m.mark, SortMarks::None);
}

// root 0 with children 1 and 2; 1 has children 3 and 4; 5 under 2 has no check box.
struct Tree {
  // Three arrays indexed by node number. kids and up describe the same tree from both sides and
  // must be changed together; -1 marks the root's missing parent.
  std::vector<std::vector<int>> kids{{1, 2}, {3, 4}, {5}, {}, {}, {}};
  std::vector<int> up{-1, 0, 0, 1, 1, 2};
  // 0 is a node without a check box, 1 unchecked, 2 checked and 3 partly checked.
  std::vector<int> state{1, 1, 1, 1, 1, 0};
  // The four functions capture this, so the Tree must live as long as the access made from it.
  ThreeStateAccess access() {
    return {[this](int n) { return kids[static_cast<std::size_t>(n)]; },
            [this](int n) { return up[static_cast<std::size_t>(n)]; },
            [this](int n) { return state[static_cast<std::size_t>(n)]; },
            [this](int n, int s) { state[static_cast<std::size_t>(n)] = s; }};
  }
};

TEST(ThreeStateTree, StatesGoDownThenAncestorsFollowTheirChildren) {
  Tree t;
  ThreeStateSet(t.access(), 0, 2);
  EXPECT_EQ(t.state, (std::vector<int>{2, 2, 2, 2, 2, 0}));  // the node without a box keeps none
  // Only leaf 4 is unchecked. Node 1 now has children in states 2 and 1 and becomes 3; the root,
  // with 3 and 2 below it, becomes 3 as well.
  ThreeStateSet(t.access(), 4, 1);
  EXPECT_EQ(t.state, (std::vector<int>{3, 3, 2, 2, 1, 0}));
  ThreeStateTap(t.access(), 1);  // partly checked: a tap unchecks it and its children
  EXPECT_EQ(t.state, (std::vector<int>{3, 1, 2, 1, 1, 0}));
  // Unchecked before, so the tap checks node 1 and its children; both children of the root are
  // then 2 and the root follows. Node 2 keeps its own state throughout, as its one child has no
  // box.
  ThreeStateTap(t.access(), 1);
  EXPECT_EQ(t.state, (std::vector<int>{2, 2, 2, 2, 2, 0}));
  EXPECT_EQ(ThreeStateFromChildren({0, 0}, 2), 2);  // no child with a box: unchanged
}

TEST(Help, AddressesAndViewerCommands) {
  // Backslashes turn into slashes, and a space or a non-ASCII letter is percent-encoded from its
  // UTF-8 bytes, C3 A9 for the accented e. The # is added only with an anchor to follow it.
  EXPECT_EQ(HelpAddress(L"\\Windows\\Help\\a b.htm", L"x"), L"file:///Windows/Help/a%20b.htm#x");
  EXPECT_EQ(HelpAddress(L"/opt/ferrox/Help/\u00e9t\u00e9.htm", L""),
            L"file:///opt/ferrox/Help/%C3%A9t%C3%A9.htm");
  EXPECT_EQ(ViewerProgramFromCommand(L"  /usr/bin/viewer %1 "), L"/usr/bin/viewer");
  EXPECT_EQ(ViewerProgramFromCommand(L"viewer"), L"viewer");
  // The blank inside the path stays: the command is cut at its %1 and trimmed, not split at the
  // first space.
  EXPECT_EQ(ViewerProgramFromCommand(L"/opt/my viewer/run %1"), L"/opt/my viewer/run");
  EXPECT_EQ(ViewerProgramFromCommand(L""), L"");
}

TEST(FileFilters, PatternsAndSaveExtensions) {
  // Descriptions and pattern lists alternate between the bars, so four parts make two filters; the
  // closing double bar adds no empty one.
  const auto f = ParseFileFilter(L"Firmware (*.ldr;*.ldp)|*.ldr;*.ldp|All files|*.*||");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].description, L"Firmware (*.ldr;*.ldp)");
  EXPECT_EQ(f[0].patterns, (std::vector<pellard::ustring>{L"*.ldr", L"*.ldp"}));
  EXPECT_EQ(SaveExtension(L"*.txt"), L".txt");
  EXPECT_EQ(SaveExtension(L"*.*"), L"");
  // An extension already there is kept even when it differs from the default. The default may come
  // with or without its dot, and a dot in a folder name such as a.b doesn't count as an extension.
  EXPECT_EQ(WithDefaultExtension(L"/tmp/log", L"txt"), L"/tmp/log.txt");
  EXPECT_EQ(WithDefaultExtension(L"/tmp/log.zqv", L"txt"), L"/tmp/log.zqv");
  EXPECT_EQ(WithDefaultExtension(L"/tmp/a.b/log", L".txt"), L"/tmp/a.b/log.txt");
}

TEST(MessageBoxes, StylesGiveButtonsAndDefault) {
  using pellard::MB_ICONEXCLAMATION;
  using pellard::MB_YESNO;
  // The low four bits choose the button set and the higher ones are ignored for it: 0x12 gives 2,
  // 35 is 0x23 and gives 3, 21 is 0x15 and gives 5.
  EXPECT_EQ(MessageBoxButtons(0x12), (std::vector<int>{IDABORT, IDRETRY, IDIGNORE}));
  EXPECT_EQ(MessageBoxButtons(35), (std::vector<int>{IDYES, IDNO, IDCANCEL}));
  EXPECT_EQ(MessageBoxButtons(21), (std::vector<int>{IDRETRY, IDCANCEL}));
  // 0x134 is 0x100 for the second button, 0x30 for the warning icon and 4 for Yes/No. 260 is
  // 0x104, the same without the icon.
  EXPECT_EQ(MessageBoxDefaultButton(0x134), IDNO);  // Yes/No, warning, second button
  EXPECT_EQ(MessageBoxDefaultButton(260), IDNO);
  EXPECT_EQ(MessageBoxDefaultButton(MB_YESNO | MB_ICONEXCLAMATION), IDYES);
}

TEST(Keys, VirtualKeysMapBothWays) {
  for (UINT vk : {UINT('A'), UINT('7'), pellard::VK_F1 + 10, pellard::VK_ESCAPE, pellard::VK_RETURN,
                  pellard::VK_TAB, pellard::VK_DELETE, pellard::VK_APPS}) {
    EXPECT_EQ(VirtualKeyFromQt(QtKeyFromVirtualKey(vk)), vk) << vk;
  }
  // Tabs go between cells and CR LF between rows, with none after the last row; an empty last cell
  // still keeps the tab before it.
  EXPECT_EQ(JoinClipboardTable({{L"a", L"b"}, {L"c", L""}}), L"a\tb\r\nc\t");
}

TEST(Menus, PopupsOpenAtTheirAlignedCorner) {
  EXPECT_EQ(PopupOrigin({100, 200}, {40, 60}, TPM_LEFTALIGN | TPM_TOPALIGN), (POINT{100, 200}));
  // The point becomes the pop-up's bottom-right corner: 100 - 40 = 60 and 200 - 60 = 140.
  EXPECT_EQ(PopupOrigin({100, 200}, {40, 60}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN), (POINT{60, 140}));
}

// A window object without a window: its message map answers the command walk.
class MenuOwner : public Window {
 public:
  // How often each update handler ran, which shows where the walk went and whether it started
  // again.
  int updates100 = 0, updates200 = 0, updates201 = 0;
  MenuModel* menu = nullptr;
  void On100() {}
  void Update100(CCmdUI* ui) {
    ++updates100;
    ui->SetCheck(1);
  }
  void On200() {}
  void Update200(CCmdUI* ui) {
    ++updates200;
    // Replaces the item under the walk.
    ui->m_pMenu->ModifyMenu(ui->m_nIndex, MF_BYPOSITION | MF_STRING, 201, L"Other");
  }
  void On201() {}
  // Item 201 has a command handler, so it is this call that greys it and not the rule for items
  // without one.
  void Update201(CCmdUI* ui) {
    ++updates201;
    ui->Enable(FALSE);
  }
  QWL_DECLARE_MESSAGE_MAP()
};

// 101 and 300 are left out on purpose: the test needs items that have no handler in the owner.
QWL_BEGIN_MESSAGE_MAP(MenuOwner, Window)
m.Command(100, &MenuOwner::On100);
m.UpdateCommand(100, &MenuOwner::Update100);
m.Command(200, &MenuOwner::On200);
m.UpdateCommand(200, &MenuOwner::Update200);
m.Command(201, &MenuOwner::On201);
m.UpdateCommand(201, &MenuOwner::Update201);
QWL_END_MESSAGE_MAP()

TEST(Menus, TheCommandWalkGreysItemsWithoutHandlerAndRestartsOnChange) {
  auto menu = BuildMenu(
      {{L"Checked", 100}, {L"", 0, MF_SEPARATOR}, {L"Orphan", 101}, {L"Sub", 0, MF_POPUP, {{L"In", 300}}}});
  MenuOwner owner;
  UpdateMenuCommands(&owner, menu.get());
  EXPECT_EQ(menu->GetMenuState(100, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(menu->GetMenuState(101, MF_BYCOMMAND), MF_GRAYED);
  // Asked by position, as a separator has no command id of its own.
  EXPECT_EQ(menu->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(menu->GetMenuState(300, MF_BYCOMMAND), 0u) << "sub-menus are walked when they open";
  EXPECT_GT(menu->GetSubMenu(3)->Handle(), 0xFFFFu) << "a pop-up's id is its handle";

  auto changing = BuildMenu({{L"Changes", 200}, {L"Plain", 100}});
  // The walk over the first menu has already counted one update of item 100.
  owner.updates100 = 0;
  UpdateMenuCommands(&owner, changing.get());
  // After the restart the first item is 201, so the handler of 200 isn't run a second time and the
  // walk comes to an end.
  EXPECT_EQ(owner.updates200, 1);
  EXPECT_EQ(owner.updates201, 1) << "the walk started again at the first item";
  EXPECT_EQ(owner.updates100, 1);
  EXPECT_EQ(changing->GetMenuState(201, MF_BYCOMMAND), MF_GRAYED);
}

}  // namespace
}  // namespace qwl
