// The small controls: the read-only edit, the three-state tree and the image button.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <map>
#include <string>

#include "host.h"
#include "quilmet/BitmapButton.h"
#include "quilmet/ReadOnlyEdit.h"
#include "quilmet/ThreeStateTreeCtrl.h"
#include "qwl/harness/input.h"

namespace quilmet::testing {
namespace {

using qwl::CRect;
using qwl::HTREEITEM;
using State = CThreeStateTreeCtrl::ECheckboxState;
// Short names that keep the case tables readable; the same letters appear in the strings that
// Tree::States returns.
constexpr State U = CThreeStateTreeCtrl::cbsUnchecked;
constexpr State C = CThreeStateTreeCtrl::cbsChecked;
constexpr State P = CThreeStateTreeCtrl::cbsPartlyChecked;

// --- read-only edit ------------------------------------------------------------------------------------

TEST(ReadOnlyEdit, StaysReadOnlyAndShowsNoCaret) {
  qwl::testing::WindowTestEnv env;
  // The two styles are backed by different Qt widgets, a line edit and a plain text edit, so each
  // needs its own run with a fresh host and control.
  for (const qwl::DWORD style : {qwl::DWORD{0}, qwl::ES_MULTILINE}) {
    SCOPED_TRACE(style ? "multi-line" : "single-line");
    ControlHost host;
    CReadOnlyEdit edit(qwl::RGB(0x20, 0x80, 0x20));
    host.Place(edit, L"EDIT", style | qwl::WS_TABSTOP, {10, 10, 150, 40}, 100, L"Rover 17");
    EXPECT_TRUE(edit.IsReadOnly());
    // Two ways to lift the protection are tried in turn, the raw message and the method, and the
    // control must stay read-only after each.
    edit.SendMessage(qwl::EM_SETREADONLY, qwl::FALSE);
    EXPECT_TRUE(edit.IsReadOnly()) << "EM_SETREADONLY FALSE is swallowed";
    edit.SetReadOnly(qwl::FALSE);
    EXPECT_TRUE(edit.IsReadOnly()) << "nor does clearing the style make it writable";
    // The accessor for the other kind of widget gives null, so only the one in use is asked. This
    // checks the Qt widget itself, which is what stops typing, and not just the control's answer.
    if (QLineEdit* e = edit.lineEdit()) {
      EXPECT_TRUE(e->isReadOnly());
    }
    if (QPlainTextEdit* t = edit.textEdit()) {
      EXPECT_TRUE(t->isReadOnly());
    }
    edit.SetFocus();
    // Sent by hand as well, so that the focus handler runs even if SetFocus delivers no message; a
    // caret would be shown at that point.
    edit.SendMessage(qwl::WM_SETFOCUS);
    EXPECT_FALSE(edit.IsCaretVisible());
    // The sample is taken near the right edge at half height, beyond the end of the short text.
    const QImage shot = ControlHost::Grab(edit, style ? QStringLiteral("readonly_multi") : QStringLiteral("readonly"));
    EXPECT_EQ(shot.pixelColor(shot.width() - 6, shot.height() / 2), QColor(0x20, 0x80, 0x20))
        << "the background is the field's own colour";
  }
}

// --- three-state tree ---------------------------------------------------------------------------------

// root { a { a1, a2 }, b, c }
struct Tree {
  // The control must be placed before items go in, and a parent must be inserted before its
  // children, whose calls need its handle.
  explicit Tree(ControlHost& host) {
    host.Place(ctrl, L"SysTreeView32", qwl::WS_TABSTOP, {0, 0, 200, 180}, 300);
    root = ctrl.InsertItem(L"root");
    a = ctrl.InsertItem(L"a", root);
    a1 = ctrl.InsertItem(L"a1", a);
    a2 = ctrl.InsertItem(L"a2", a);
    b = ctrl.InsertItem(L"b", root);
    c = ctrl.InsertItem(L"c", root);
    // Setting the root reaches the whole subtree, so every case starts from "UUUUUU".
    ctrl.SetCheckboxState(root, U);
  }
  // The two grandchildren go by their digit. A letter not listed falls through to c, so a mistyped
  // name in a table fails no lookup.
  HTREEITEM Named(char n) const {
    switch (n) {
      case 'r': return root;
      case 'a': return a;
      case '1': return a1;
      case '2': return a2;
      case 'b': return b;
      default: return c;
    }
  }
  // The states of r, a, a1, a2, b, c as letters (U, C, P).
  std::string States() const {
    std::string s;
    // The state's number indexes the string, which relies on unchecked, checked and partly checked
    // being 1, 2 and 3; a state of 0 shows as a dash.
    for (HTREEITEM h : {root, a, a1, a2, b, c}) s += "-UCP"[ctrl.GetCheckboxState(h)];
    return s;
  }
  // A tap on the item's check box, through the tree's viewport as a finger gives it.
  void TapCheckBox(HTREEITEM h) { qwl::testing::TapTreeCheckBox(ctrl, h); }
  CThreeStateTreeCtrl ctrl;
  HTREEITEM root, a, a1, a2, b, c;
};

// For a tap the state field is ignored: the control picks the new state from the present one.
struct TreeStep {
  char item;
  bool tap;     // a tap on the check box, else SetCheckboxState
  State state;  // for SetCheckboxState
};

struct TreeCase {
  const char* name;
  std::vector<TreeStep> steps;
  const char* want;  // states of r a a1 a2 b c
};

TEST(ThreeStateTree, SubtreesAndAncestorsFollowEachChange) {
  qwl::testing::WindowTestEnv env;
  // In the first case, checking a1 makes a and the root partly checked. Checking a then fills a1
  // and a2 as well, while b and c stay unchecked, so the root remains partly checked: "PCCCUU".
  const TreeCase cases[] = {
      {"checking a parent of mixed children checks every descendant", {{'1', false, C}, {'a', false, C}}, "PCCCUU"},
      {"unchecking the last checked child unchecks the parent", {{'1', false, C}, {'1', false, U}}, "UUUUUU"},
      {"one checked child of three makes the parent partly checked", {{'b', false, C}}, "PUUUCU"},
      {"a checked grandchild makes parent and grandparent partly checked", {{'1', false, C}}, "PPCUUU"},
      {"all children checked check the parent", {{'a', false, C}, {'b', false, C}, {'c', false, C}}, "CCCCCC"},
      {"a tap on a partly checked item unchecks its subtree", {{'1', false, C}, {'a', true, U}}, "UUUUUU"},
      {"a tap on an unchecked item checks its subtree", {{'a', true, U}}, "PCCCUU"},
      {"a tap on a checked leaf unchecks it", {{'b', false, C}, {'b', true, U}}, "UUUUUU"},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host and tree for each case, so that no state carries over to the next one.
    ControlHost host;
    Tree tree(host);
    // Opens the ancestors of a1. A tap needs the item's place on the screen, and an item under a
    // collapsed parent has none.
    tree.ctrl.ExpandRecursively(tree.a1);
    for (const TreeStep& s : c.steps) {
      if (s.tap) {
        tree.TapCheckBox(tree.Named(s.item));
      } else {
        tree.ctrl.SetCheckboxState(tree.Named(s.item), s.state);
      }
    }
    EXPECT_EQ(tree.States(), c.want);
  }
}

TEST(ThreeStateTree, LabelTapSelectsWithoutCheckingAndDeepItemsCanBeShown) {
  qwl::testing::WindowTestEnv env;
  ControlHost host;
  Tree tree(host);
  EXPECT_EQ(tree.ctrl.GetStateImageList().GetImageCount(), 4) << "unchecked twice, checked, partly checked";
  EXPECT_EQ(tree.ctrl.GetItemState(tree.a, qwl::TVIS_EXPANDED), 0u);
  tree.ctrl.ExpandRecursively(tree.a2);
  EXPECT_NE(tree.ctrl.GetItemState(tree.root, qwl::TVIS_EXPANDED), 0u);
  EXPECT_NE(tree.ctrl.GetItemState(tree.a, qwl::TVIS_EXPANDED), 0u);
  auto* view = qobject_cast<QTreeWidget*>(tree.ctrl.GetWidget());
  // Qt gives an empty rectangle for an item hidden under a collapsed parent, so this also proves
  // that the expansion reached the widget.
  const QRect label = view->visualItemRect(qwl::TreeCtrl::FromHandle(tree.a2));
  ASSERT_FALSE(label.isEmpty()) << "the deep item is visible";

  // Makes the states mixed, "PPCUUU", so that an unwanted change by the label tap would show up in
  // the comparison.
  tree.ctrl.SetCheckboxState(tree.a1, C);
  const std::string before = tree.States();
  // The right end of the label is the part of the row farthest from the check box.
  qwl::testing::MouseClick(view->viewport(), QPoint(label.right() - 4, label.center().y()));
  EXPECT_EQ(tree.ctrl.GetSelectedItem(), tree.a2) << "the label tap selects the usual way";
  EXPECT_EQ(tree.States(), before) << "and changes no check";
  tree.TapCheckBox(tree.b);
  EXPECT_EQ(tree.ctrl.GetSelectedItem(), tree.b) << "a check-box tap selects the item too";
  // The boxes are the library's images: grey for partly checked, white for unchecked.
  const QImage shot = ControlHost::Grab(tree.ctrl, QStringLiteral("three_state_tree"));
  // Asks the style for the check box's place, as the view does when drawing; without
  // HasCheckIndicator in the options no box would be reckoned with. The sample sits three tenths
  // into the box to miss its frame, and is mapped from the viewport to the whole view because the
  // shot covers the latter.
  auto boxFill = [&](HTREEITEM h) {
    QStyleOptionViewItem o;
    o.rect = view->visualItemRect(qwl::TreeCtrl::FromHandle(h));
    o.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, view);
    const QPoint at = view->viewport()->mapTo(view, box.topLeft() + QPoint(box.width() * 3 / 10, box.height() * 3 / 10));
    return shot.pixelColor(at);
  };
  // With a partly checked, b checked by the tap and c unchecked, the root is partly checked and
  // supplies the grey box, while c supplies the white one.
  EXPECT_EQ(tree.ctrl.GetCheckboxState(tree.root), P);
  EXPECT_NEAR(boxFill(tree.root).red(), 0xD8, 12);
  EXPECT_EQ(boxFill(tree.c), QColor(Qt::white));
}

// --- image button -------------------------------------------------------------------------------------

TEST(BitmapButtonPlacement, ImageGoesWhereTheAlignmentSays) {
  struct Case {
    const char* name;
    qwl::DWORD style;
    qwl::UINT state;
    qwl::POINT want;
  };
  // A 40 x 30 button: the focus inset is 3, the content area one pixel inside it: (4, 4, 36, 26).
  const Case cases[] = {
      {"right bottom", BS_RIGHT | BS_BOTTOM, 0, {20, 10}},
      {"right bottom, pressed", BS_RIGHT | BS_BOTTOM, qwl::ODS_SELECTED, {21, 11}},
      {"left top", BS_LEFT | BS_TOP, 0, {4, 4}},
      {"centre", BS_CENTER | BS_VCENTER, 0, {12, 7}},
      {"no alignment centres", 0, 0, {12, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pressed state shifts the content area itself, so the image follows. For a 16 x 16 image,
    // right and bottom give 36 - 16 = 20 and 26 - 16 = 10; centring gives 4 + (32 - 16) / 2 = 12
    // and 4 + (22 - 16) / 2 = 7.
    const CRect area = ButtonContentRect(CRect(0, 0, 40, 30), c.state, CBitmapButton::m_nFocusOffset);
    const qwl::POINT at = PlaceButtonImage(area, {16, 16}, c.style);
    EXPECT_EQ(at.x, c.want.x);
    EXPECT_EQ(at.y, c.want.y);
  }
}

// Calls DrawItem directly with a hand-made structure, so that any state can be drawn without
// pressing or disabling the real button. The white ground keeps unpainted pixels predictable.
QImage Paint(CBitmapButton& button, qwl::UINT state) {
  QImage img(40, 30, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  qwl::DRAWITEMSTRUCT dis;
  dis.hDC = &p;
  dis.rcItem = qwl::RECT{0, 0, 40, 30};
  dis.itemState = state;
  button.DrawItem(&dis);
  return img;
}

TEST(BitmapButton, DrawsItsImageBlendedWhenDisabledAndShiftedWhenPressed) {
  qwl::testing::WindowTestEnv env;
  ControlHost host;
  CBitmapButton button;
  host.Place(button, L"BUTTON", BS_RIGHT | BS_BOTTOM | qwl::WS_TABSTOP, {10, 10, 50, 40}, 400, L"Go");
  // Once attached, the type bits read owner-draw although the style passed in names no such type.
  EXPECT_EQ(button.GetStyle() & qwl::BS_TYPEMASK, qwl::BS_OWNERDRAW);
  QPixmap red(16, 16);
  red.fill(Qt::red);
  const QIcon icon(red);
  ASSERT_TRUE(button.SetImage(&icon));

  const QImage normal = ControlHost::Grab(button, QStringLiteral("bitmap_button"));
  // The image covers x 20 to 35 and y 10 to 25. The three samples are its first pixel, its last
  // pixel and the one just left of it.
  EXPECT_EQ(normal.pixelColor(20, 10), QColor(Qt::red)) << "image in the lower-right corner";
  EXPECT_EQ(normal.pixelColor(35, 25), QColor(Qt::red));
  EXPECT_NE(normal.pixelColor(19, 10), QColor(Qt::red));

  const QImage pressed = Paint(button, qwl::ODS_SELECTED);
  EXPECT_NE(pressed.pixelColor(20, 10), QColor(Qt::red)) << "pressed: one pixel right and down";
  EXPECT_EQ(pressed.pixelColor(21, 11), QColor(Qt::red));

  const QImage disabled = Paint(button, qwl::ODS_DISABLED);
  const QColor blended = disabled.pixelColor(28, 18);
  // Red 255 and face 224 average to 239; green goes from 0 to 112. The slack of 2 allows for
  // rounding in the blend.
  EXPECT_NEAR(blended.red(), (0xFF + 0xE0) / 2, 2) << "half red, half button face";
  EXPECT_NEAR(blended.green(), 0xE0 / 2, 2);

  // A null image must also drop the red one set earlier, not just report failure.
  EXPECT_FALSE(button.SetImage(nullptr));
  EXPECT_FALSE(button.HasImage()) << "a failed image leaves the text";
}

}  // namespace
}  // namespace quilmet::testing
