// The owner-drawn menu: what Attach makes of a menu tree, how items are measured and drawn, and
// the window bases' context menu going through it, up to a real Qt menu on the screen.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <memory>

#include "host.h"
#include "quilmet/CustomMenu.h"
#include "quilmet/ResizableDialog.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/screen.h"

namespace quilmet::testing {
namespace {

using qwl::MenuModel;
using qwl::UINT;

// Checks the owner-drawn menu by attaching a CCustomMenu to a sample menu tree and asking it for
// sizes and pictures, as a window would. Measure and Draw fill in the request structures by hand,
// and InkColumns finds where something was painted. Expected sizes are computed from the GUI font
// and the system metrics, not written down as numbers, so they follow the font in use. The
// ContextMenu tests at the end go through a real dialog and a real Qt menu instead.
constexpr UINT kLabel = 100, kRadio = 101, kCheck = 102, kPlain = 103, kInner = 200;

// { Popup { "Label\tCtrl+L", separator, "Radio" (radio, checked), "Check" (checked), "Plain",
//           "Sub" { "Inner" } } }
std::shared_ptr<MenuModel> SampleMenu() {
  // The outer menu has a single item, the pop-up. The six items the tests work on are one level
  // down, at positions 0 to 5, with the separator at 1 and "Sub" at 5.
  auto menu = qwl::BuildMenu({{L"Popup",
                               0,
                               qwl::MF_POPUP,
                               {{L"Label\tCtrl+L", kLabel},
                                {L"", 0, qwl::MF_SEPARATOR},
                                {L"Radio", kRadio, qwl::MF_CHECKED},
                                {L"Check", kCheck, qwl::MF_CHECKED},
                                {L"Plain", kPlain},
                                {L"Sub", 0, qwl::MF_POPUP, {{L"Inner", kInner}}}}}});
  // MF_CHECKED alone gives a check mark. This call, with a group of just one item, also marks the
  // item as a radio item, which the test of the two marks needs.
  menu->GetSubMenu(0)->CheckMenuRadioItem(kRadio, kRadio, kRadio, qwl::MF_BYCOMMAND);
  return menu;
}

int Width(std::wstring_view s) {
  return QFontMetrics(pellard::GetGUIFonts().GetNormalFont()).horizontalAdvance(QString::fromStdWString(std::wstring(s)));
}
// The space left of each label: a small icon's width plus one blank. It is there for unchecked
// items too.
int MarkColumn() {
  return pellard::GetSystemMetrics(qwl::SM_CXSMICON) + Width(L" ");
}
int TextHeight() {
  return QFontMetrics(pellard::GetGUIFonts().GetNormalFont()).height();
}

// Sends the size request straight to the menu object, without a window. A size the object does not
// fill in keeps the value the structure starts with.
qwl::SIZE Measure(CCustomMenu& menu, const MenuModel::Item& item) {
  qwl::MEASUREITEMSTRUCT mis;
  mis.CtlType = qwl::ODT_MENU;
  mis.itemID = item.id;
  mis.itemData = item.data;
  menu.MeasureItem(&mis);
  return {static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight)};
}

// The item drawn on white, as the menu paints it.
QImage Draw(CCustomMenu& menu, const MenuModel::Item& item, int width = 200, int height = 24, UINT state = 0) {
  QImage img(width, height, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is filled before anything is painted on it.
  img.fill(Qt::white);
  QPainter p(&img);
  qwl::DRAWITEMSTRUCT dis;
  dis.CtlType = qwl::ODT_MENU;
  dis.itemID = item.id;
  dis.itemData = item.data;
  // Callers leave the state at 0 even for checked items, so the marks they expect have to come
  // from the menu item itself. The state is passed for selection.
  dis.itemState = state;
  // The device context of this window layer is a QPainter, here one that paints into the image.
  dis.hDC = &p;
  dis.rcItem = qwl::RECT{0, 0, width, height};
  menu.DrawItem(&dis);
  return img;
}

// The columns [first, last] that hold ink in x0..x1 (-1, -1 when none).
std::pair<int, int> InkColumns(const QImage& img, int x0, int x1) {
  // The top right pixel counts as background, so the caller's picture must have no ink in that
  // corner. This way the function works on any background colour.
  const QColor back = img.pixelColor(img.width() - 1, 0);
  int first = -1, last = -1;
  // The range is cut to the image, so callers may pass bounds outside it. The column x1 itself is
  // not looked at.
  for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) {
    for (int y = 0; y < img.height(); ++y) {
      if (img.pixelColor(x, y) != back) {
        if (first < 0) first = x;
        last = x;
        // One differing pixel is enough for a column to count, so the search goes on with the next
        // column.
        break;
      }
    }
  }
  return {first, last};
}

// Kept for people to look at when QWL_SCREENSHOT_DIR is set.
void Save(const QImage& img, const char* name) {
  const QString folder = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  if (!folder.isEmpty()) img.save(folder + QStringLiteral("/quilmet_") + QLatin1String(name) + QStringLiteral(".png"));
}

// Cuts out the columns from x0 up to but not including x1, at full height.
QImage Region(const QImage& img, int x0, int x1) {
  return img.copy(x0, 0, x1 - x0, img.height());
}

// The order of the members matters. The environment comes first since the others need it, the
// pop-up is taken from the menu, and the root object comes last, so it is destroyed before the
// menu it is attached to.
class CustomMenuTest : public ::testing::Test {
 protected:
  CustomMenuTest() { root.Attach(menu.get()); }
  // The menu object of the pop-up, which Attach made.
  CCustomMenu& Custom() { return *static_cast<CCustomMenu*>(popup->GetOwnerDraw()); }

  qwl::testing::WindowTestEnv env;
  std::shared_ptr<MenuModel> menu = SampleMenu();
  // Not owned: the pop-up belongs to the menu above and is valid only as long as that is.
  MenuModel* popup = menu->GetSubMenu(0);
  CCustomMenu root;
  const MenuModel::Item& ItemOf(UINT id) { return *popup->GetItem(id, qwl::MF_BYCOMMAND); }
  // Looked up by position because "Sub" was built with id 0, like the separator, so an id would
  // not single it out.
  const MenuModel::Item& SubItem() { return *popup->GetItem(5, qwl::MF_BYPOSITION); }
};

TEST_F(CustomMenuTest, AttachMakesEveryItemButTheSeparatorsOwnerDrawn) {
  CCustomMenu& custom = root;
  const MenuModel::Item& top = *menu->GetItem(0, qwl::MF_BYPOSITION);
  EXPECT_TRUE(top.type & qwl::MFT_OWNERDRAW);
  EXPECT_EQ(top.sub.get(), popup) << "the pop-up keeps its sub-menu";
  // A pop-up item carries the handle of its sub-menu as item data, while a command item carries
  // its command id.
  EXPECT_EQ(top.data, popup->Handle());
  EXPECT_EQ(custom.GetItemString(top.id), L"Popup");
  ASSERT_EQ(popup->GetMenuItemCount(), 6) << "items stay in their places";
  // The 0 stands for the separator. Only the first five positions are listed; "Sub" at position 5
  // is checked on its own below.
  const UINT order[] = {kLabel, 0, kRadio, kCheck, kPlain};
  for (int pos = 0; pos < 5; ++pos) {
    const MenuModel::Item& i = *popup->GetItem(static_cast<UINT>(pos), qwl::MF_BYPOSITION);
    EXPECT_EQ(i.id, order[pos]);
    EXPECT_EQ(i.IsSeparator(), order[pos] == 0);
    EXPECT_EQ((i.type & qwl::MFT_OWNERDRAW) != 0, order[pos] != 0) << "a separator keeps its look";
    if (order[pos]) {
      EXPECT_EQ(i.data, order[pos]) << "item data is the command id";
    }
  }
  EXPECT_TRUE(ItemOf(kCheck).state & qwl::MFS_CHECKED) << "states are kept";
  EXPECT_TRUE(ItemOf(kRadio).type & qwl::MFT_RADIOCHECK);
  EXPECT_TRUE(SubItem().type & qwl::MFT_OWNERDRAW);
  MenuModel* sub = SubItem().sub.get();
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->GetItem(kInner, qwl::MF_BYCOMMAND)->type & qwl::MFT_OWNERDRAW) << "the whole tree";
  EXPECT_NE(popup->GetOwnerDraw(), nullptr);
  // Attach goes down the whole tree, so the inner pop-up needs an object of its own to answer for
  // its items.
  EXPECT_NE(sub->GetOwnerDraw(), nullptr) << "each pop-up has its own menu object";
}

TEST_F(CustomMenuTest, ItemsMeasureFromTheFontMetrics) {
  CCustomMenu* custom = &Custom();
  qwl::SIZE arrow{};
  // Asked with ASSERT because the expected width of the pop-up item is computed from the arrow's
  // size.
  ASSERT_TRUE(CCustomMenu::MenuArrowBitmap().GetSize(arrow));
  struct Case {
    const char* name;
    const MenuModel::Item* item;
    int width;
  };
  // Items are a quarter higher than the font, in whole pixels: a font height of 17 gives 170 / 8 =
  // 21.
  const int height = TextHeight() * 10 / 8;
  // The added underscore is the room kept after a text. A label with a key has that room twice,
  // once after each part, and a pop-up item has the arrow's width in place of a key.
  const Case cases[] = {
      {"label and key", &ItemOf(kLabel), MarkColumn() + Width(L"Label_") + Width(L"Ctrl+L_")},
      {"plain", &ItemOf(kPlain), MarkColumn() + Width(L"Plain_")},
      {"pop-up", &SubItem(), MarkColumn() + Width(L"Sub_") + arrow.cx},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qwl::SIZE s = Measure(*custom, *c.item);
    EXPECT_EQ(s.cx, c.width);
    // A pop-up item is at least as high as its arrow. For the others the second value is 0 and
    // changes nothing.
    EXPECT_EQ(s.cy, std::max(height, c.item->sub ? arrow.cy : 0));
  }
  custom->OverrideItemString(kPlain, L"Stop logging\tF4");
  // The new text is split at the tab like the original one, so the item gains a key it did not
  // have before.
  EXPECT_EQ(Measure(*custom, ItemOf(kPlain)).cx, MarkColumn() + Width(L"Stop logging_") + Width(L"F4_"));
  qwl::MEASUREITEMSTRUCT unknown;
  // No item has this number, so MeasureItem finds no text and must leave the structure alone.
  unknown.itemID = unknown.itemData = 4711;
  custom->MeasureItem(&unknown);
  EXPECT_EQ(unknown.itemWidth, 0u) << "an item without a text is left to the platform";
}

TEST_F(CustomMenuTest, LabelFollowsTheMarkColumnAndTheKeyIsRightAligned) {
  CCustomMenu* custom = &Custom();
  const int width = 200;
  const QImage img = Draw(*custom, ItemOf(kLabel), width);
  const int column = MarkColumn();
  EXPECT_EQ(InkColumns(img, 0, column).first, -1) << "an unchecked item has no mark";
  // The search ends one label width after the mark column, so ink of the key name at the right
  // cannot be taken for the label.
  const auto label = InkColumns(img, column, column + Width(L"Label"));
  EXPECT_GE(label.first, column);
  // Two pixels of slack allow for the blank edge that a glyph may have on its left.
  EXPECT_LE(label.first, column + 2) << "the label starts right after the mark column";
  const int keyRight = width - Width(L"_");
  // The search runs on to the right edge of the item, past keyRight, so a key name drawn too far
  // to the right is noticed.
  const auto key = InkColumns(img, keyRight - Width(L"Ctrl+L"), width);
  EXPECT_LE(key.second, keyRight);
  EXPECT_GE(key.second, keyRight - 3) << "the key name ends one underscore before the right edge";
  Save(img, "custom_menu_item");
}

TEST_F(CustomMenuTest, CheckedItemsShowTheirMarks) {
  CCustomMenu* custom = &Custom();
  const int column = MarkColumn();
  // Only the mark column is kept. The labels "Radio" and "Check" differ as well and would make the
  // comparison of the two marks meaningless.
  const QImage radio = Region(Draw(*custom, ItemOf(kRadio)), 0, column);
  const QImage check = Region(Draw(*custom, ItemOf(kCheck)), 0, column);
  EXPECT_NE(InkColumns(radio, 0, column).first, -1) << "a checked radio item shows the radio mark";
  EXPECT_NE(InkColumns(check, 0, column).first, -1) << "a checked item shows the check mark";
  EXPECT_NE(radio, check) << "the two marks differ";
  // The check mark is the style's check picture, centred in the mark column.
  QImage expected(column, radio.height(), QImage::Format_ARGB32);
  // The images are compared pixel by pixel, so the background has to be the menu colour that the
  // item is painted with.
  expected.fill(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_MENU)));
  {
    QPainter p(&expected);
    qwl::SIZE s{};
    ASSERT_TRUE(CCustomMenu::CheckBitmap().GetSize(s));
    // The halves are cut to whole pixels. The menu object has to round in the same way, or the
    // picture is off by one and the comparison fails.
    CCustomMenu::CheckBitmap().Draw(p, qwl::POINT{(column - s.cx) / 2, (expected.height() - s.cy) / 2});
  }
  EXPECT_EQ(check, expected);
  // Selected and greyed items take the system colours.
  const QImage selected = Draw(*custom, ItemOf(kPlain), 200, 24, qwl::ODS_SELECTED);
  // The pixel at (1, 1) lies in the corner, away from mark and text, and shows the bare
  // background.
  EXPECT_EQ(selected.pixelColor(1, 1), qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_HIGHLIGHT)));
  const QImage plain = Draw(*custom, ItemOf(kPlain));
  EXPECT_EQ(plain.pixelColor(1, 1), qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_MENU)));
}

TEST_F(CustomMenuTest, APopUpItemShowsTheArrowAtTheRight) {
  CCustomMenu* custom = &Custom();
  qwl::SIZE arrow{};
  ASSERT_TRUE(CCustomMenu::MenuArrowBitmap().GetSize(arrow));
  const int width = 200;
  const QImage sub = Draw(*custom, SubItem(), width);
  // "Plain" has no sub-menu and serves as the counter-check: the columns that hold the arrow in
  // the first picture must be empty here.
  const QImage plain = Draw(*custom, ItemOf(kPlain), width);
  EXPECT_NE(InkColumns(sub, width - arrow.cx, width).first, -1);
  EXPECT_EQ(InkColumns(plain, width - arrow.cx, width).first, -1);
}

TEST_F(CustomMenuTest, ASecondAttachForgetsTheFirstMenuWithoutDestroyingIt) {
  CCustomMenu& custom = root;
  ASSERT_EQ(custom.GetItemString(menu->GetItem(0, qwl::MF_BYPOSITION)->id), L"Popup");
  // Both menus are held by the test through shared pointers, so attaching to another one must let
  // go of the first without ending its life.
  auto other = qwl::BuildMenu({{L"Other", 0, qwl::MF_POPUP, {{L"Item", 300}}}});
  ASSERT_TRUE(custom.Attach(other.get()));
  EXPECT_EQ(custom.GetSafeHmenu(), other.get());
  // Both top items were built with id 0, yet one lookup must give no text and the other "Other".
  // The test therefore also relies on the two items having different ids by now.
  EXPECT_EQ(custom.GetItemString(menu->GetItem(0, qwl::MF_BYPOSITION)->id), L"") << "the first menu's texts are gone";
  EXPECT_EQ(menu->GetOwnerDraw(), nullptr);
  EXPECT_EQ(popup->GetOwnerDraw(), nullptr) << "nor do its pop-ups keep the old menu objects";
  EXPECT_EQ(popup->GetMenuItemCount(), 6) << "the first menu is not destroyed";
  EXPECT_EQ(custom.GetItemString(other->GetItem(0, qwl::MF_BYPOSITION)->id), L"Other");
  // Attaching to nothing returns false but still lets go of the current menu, as the next check
  // shows.
  EXPECT_FALSE(custom.Attach(nullptr));
  EXPECT_EQ(other->GetOwnerDraw(), nullptr);
}

// --- the window bases' context menu ---------------------------------------------------------------

class MenuDialog : public CResizableDialog {
 public:
  MenuDialog() : CResizableDialog(qwl::testing::kControlsDialog, nullptr) {
    // The menu is set in the constructor, so it is known before DoModal creates the window and the
    // first message arrives.
    SetContextMenu(&qwl::testing::TestModule(), MAKEINTRESOURCE(qwl::testing::kContextMenu));
  }
};

TEST(ContextMenu, AWindowBasesContextMenuIsAnOwnerDrawnPopUp) {
  qwl::testing::WindowTestEnv env;
  qwl::testing::TestModule();
  MenuDialog dlg;
  bool shown = false;
  // The hook is called in place of showing the pop-up. It returns the chosen command, and 0 means
  // that nothing was chosen.
  qwl::SetPopupMenuHook([&](MenuModel& popup, qwl::Window* owner, qwl::POINT) -> UINT {
    shown = true;
    EXPECT_NE(dynamic_cast<CCustomMenu*>(popup.GetOwnerDraw()), nullptr);
    for (const MenuModel::Item& i : popup.Items()) {
      EXPECT_EQ((i.type & qwl::MFT_OWNERDRAW) != 0, !i.IsSeparator());
    }
    // The window routes the size request of the tracked pop-up's item to its menu object.
    qwl::MEASUREITEMSTRUCT mis;
    mis.CtlType = qwl::ODT_MENU;
    mis.itemID = mis.itemData = 7101;
    // The request goes to the window, not to the menu object, and is sent inside the hook because
    // the pop-up is being tracked only during that time.
    owner->SendMessage(qwl::WM_MEASUREITEM, 0, reinterpret_cast<qwl::LPARAM>(&mis));
    EXPECT_EQ(static_cast<int>(mis.itemWidth), MarkColumn() + Width(L"Check_"));
    return 0;
  });
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("MenuDialog")
      .Do([](qwl::Window& w) {
        // The position (-1, -1) is the one Windows uses for a context menu opened from the
        // keyboard.
        w.SendMessage(qwl::WM_CONTEXTMENU, qwl::ParamFromHandle(w.m_hWnd), qwl::MAKELPARAM(-1, -1));
      })
      .End(qwl::IDOK);
  dlg.DoModal();
  // The hook holds a reference to a local variable, so it must be removed before the test returns.
  qwl::SetPopupMenuHook(nullptr);
  // The checks inside the hook run only if it is called. Without this one, a menu that never
  // opened would pass the test.
  EXPECT_TRUE(shown);
}

// A Qt menu built from an owner-drawn model takes its item sizes from the menu object and paints
// through it.
TEST(ContextMenu, TheQtMenuSizesAndPaintsItemsThroughTheMenuObject) {
  qwl::testing::WindowTestEnv env;
  auto menu = SampleMenu();
  CCustomMenu custom;
  // Attached before the Qt menu is built, since the model has to be owner-drawn by then.
  custom.Attach(menu.get());
  ControlHost host;
  // Declared after the host, so the Qt menu is deleted while the host's window and widget still
  // exist.
  std::unique_ptr<QMenu> shown(qwl::BuildQMenu(menu->GetSubMenu(0), &host.window(), host.widget()));
  shown->popup(QPoint(0, 0));
  // popup() returns at once, unlike exec(), so the test runs the event loop until the menu is
  // visible and has its actions.
  ASSERT_TRUE(qwl::testing::RunUntil([&] { return shown->isVisible() && !shown->actions().isEmpty(); }));
  const QList<QAction*> actions = shown->actions();
  ASSERT_EQ(actions.size(), 6);
  const QRect label = shown->actionGeometry(actions[0]);
  EXPECT_EQ(label.height(), TextHeight() * 10 / 8);
  // A menu gives all its items the width of the widest one, so the label's own size is only a
  // lower bound. The height has to match exactly.
  EXPECT_GE(label.width(), MarkColumn() + Width(L"Label_") + Width(L"Ctrl+L_"));
  EXPECT_EQ(shown->actionGeometry(actions[4]).height(), label.height()) << "every item measured alike";
  const QImage picture = shown->grab().toImage();
  Save(picture, "custom_menu");
  // The first item (greyed: the host has no handlers) is painted by the menu object: its
  // background is the menu colour and its label starts after the mark column.
  const QColor back = qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_MENU));
  EXPECT_EQ(picture.pixelColor(label.left() + 1, label.top() + 1), back);
  // The copy holds just the first item, so columns count from the item's left edge and InkColumns
  // takes its background from the item's own corner.
  const auto ink = InkColumns(picture.copy(label), 0, label.width());
  EXPECT_GE(ink.first, MarkColumn());
  EXPECT_LE(ink.first, MarkColumn() + 2);
  shown->hide();
}

}  // namespace
}  // namespace quilmet::testing
