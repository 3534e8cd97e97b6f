/*
 * Builds Qt widgets for the "BUTTON" window class and lets Button drive them through the
 * platform's calls and messages. MakeButton picks the widget from the type bits of the style and
 * connects its click to a BN_CLICKED notification. The widgets ask for their style again at each
 * paint or tap, so their behaviour is not fixed at creation. Button keeps no check state or text
 * of its own here: it casts the widget to the Qt class it needs, and the check, icon, click and
 * text calls do nothing or return a neutral value if the cast fails.
 */
#include "qwl/button.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <qdrawutil.h>

#include "qwl/controlkit.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

class PushButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // The type is a number within BS_TYPEMASK, not a set of flags, so the masked value is compared
    // as a whole.
    if ((StyleOf(this) & BS_TYPEMASK) != BS_OWNERDRAW) {
      QPushButton::paintEvent(e);
      return;
    }
    UINT state = 0;
    if (isDown()) state |= ODS_SELECTED;
    if (hasFocus()) state |= ODS_FOCUS;
    PaintOwnerDrawn(this, ODT_BUTTON, state);
  }
};

// Check boxes follow the platform's cycle: unchecked, checked, indeterminate; non-automatic ones
// never change on a tap (their owner decides).
class CheckBoxWidget : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // Qt calls this on a click before it emits clicked, so whoever receives BN_CLICKED already sees
  // the new state. For the non-automatic types neither branch runs, but the notification still
  // goes out.
  void nextCheckState() override {
    const DWORD type = StyleOf(this) & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX) {
      // An indeterminate box becomes unchecked, since only an unchecked one gets checked.
      setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    } else if (type == BS_AUTO3STATE) {
      setTristate(true);
      const Qt::CheckState s = checkState();
      setCheckState(s == Qt::Unchecked ? Qt::Checked
                    : s == Qt::Checked ? Qt::PartiallyChecked
                                       : Qt::Unchecked);
    }
  }
};

// The frame's top line runs through the middle of the title, which stands on the window's colour
// a few pixels from the left edge.
class GroupBoxWidget : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // Etched, as the platform's: the style's own group frame keeps its top below the title.
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
    if (title().isEmpty()) return;
    // The title gets 4 pixels more than its text but never passes the right edge: a 50-pixel title
    // in a box 40 wide gets min(54, 34) = 34.
    const QRect text(kTitleIndent, 0, std::min(metrics.horizontalAdvance(title()) + 4, width() - kTitleIndent), metrics.height());
    // Wipes out the piece of the line behind the title, so it must come after the frame and before
    // the text.
    painter.fillRect(text, palette().window());
    style()->drawItemText(&painter, text, Qt::AlignCenter | Qt::TextHideMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
  }

 public:
  static constexpr int kTitleIndent = 6;
};

class RadioWidget : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {
    if ((StyleOf(this) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) return;
    // A tap on a button that is already checked leaves it checked.
    setChecked(true);
    // Uncheck the other radio buttons of the group (the run of controls started by WS_GROUP).
    const QVariant group = property("qwl_group");
    if (!parentWidget()) return;
    for (QObject* o : parentWidget()->children()) {
      auto* r = qobject_cast<QRadioButton*>(o);
      if (r && r != this && r->property("qwl_group") == group) r->setChecked(false);
    }
  }
};

// The returned widget belongs to parent. Each connection names the widget as its context too, so
// it ends with the widget and the captured pointer cannot outlive it.
QWidget* MakeButton(const ControlTemplate& t, QWidget* parent) {
  const DWORD type = t.style & BS_TYPEMASK;
  const QString text = ToQ(t.text);
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      // Only the automatic two-state box honours BS_PUSHLIKE; the other three types stay ordinary
      // check boxes.
      if (type == BS_AUTOCHECKBOX && (t.style & BS_PUSHLIKE)) {
        // A check box that looks like a push button and stays down while checked.
        auto* b = new PushButtonWidget(text, parent);
        // Qt would otherwise let a focused push button in a dialog take over the Enter key from
        // the default button.
        b->setAutoDefault(false);
        b->setCheckable(true);
        QObject::connect(b, &QPushButton::clicked, b, [b] { NotifyFrom(b, BN_CLICKED); });
        return b;
      }
      auto* c = new CheckBoxWidget(text, parent);
      c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
      // Reversing the direction puts the text to the left of the box.
      if (t.style & BS_LEFTTEXT) c->setLayoutDirection(Qt::RightToLeft);
      QObject::connect(c, &QCheckBox::clicked, c, [c] { NotifyFrom(c, BN_CLICKED); });
      return c;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* r = new RadioWidget(text, parent);
      // Qt's own exclusion covers all radio buttons of one parent, which would join separate
      // groups; nextCheckState does it by group instead.
      r->setAutoExclusive(false);
      QObject::connect(r, &QRadioButton::clicked, r, [r] { NotifyFrom(r, BN_CLICKED); });
      return r;
    }
    case BS_GROUPBOX: {
      auto* g = new GroupBoxWidget(StripMnemonic(text), parent);
      g->setFocusPolicy(Qt::NoFocus);
      // The frame spans the controls placed within it and must not take the taps meant for them.
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      return g;
    }
    // All remaining types become push buttons, owner-drawn ones included; paintEvent tells those
    // apart.
    default: {
      auto* b = new PushButtonWidget(text, parent);
      b->setAutoDefault(false);
      b->setDefault(type == BS_DEFPUSHBUTTON);
      QObject::connect(b, &QPushButton::clicked, b, [b] { NotifyFrom(b, BN_CLICKED); });
      return b;
    }
  }
}

const WindowClassRow kButtonClasses[] = {
    {L"BUTTON", &MakeButton, &MakeControlObject<Button>},
};
const WindowClassRegistrar kButtonRegistrar(kButtonClasses);

}  // namespace

// The space left inside the frame, in the box's own coordinates. With a font height of 16, a
// titled box 100 by 60 gives 98 by 43 starting at (1, 16); without a title the top is 16 / 2 + 1 =
// 9, just below the line that paintEvent draws at 8.
QRect GroupBoxRoom(const QGroupBox& group) {
  const int title = group.fontMetrics().height();
  // A box without a title keeps its top line at the middle of where the title would be.
  const int top = group.title().isEmpty() ? title / 2 + 1 : title;
  return group.rect().adjusted(1, top, -1, -1);
}

int Button::GetCheck() const {
  auto* b = qobject_cast<QAbstractButton*>(GetWidget());
  if (!b) return BST_UNCHECKED;
  // Check boxes come first because isChecked() cannot express the indeterminate state.
  if (auto* c = qobject_cast<QCheckBox*>(b)) {
    const Qt::CheckState s = c->checkState();
    return s == Qt::Checked ? BST_CHECKED : s == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
  }
  return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// Sets this button alone: checking a radio button here does not clear the others of its group, as
// a tap does. A button that is not checkable ignores the call.
void Button::SetCheck(int check) {
  auto* b = qobject_cast<QAbstractButton*>(GetWidget());
  if (!b) return;
  Programmatic(b, [&] {
    if (auto* c = qobject_cast<QCheckBox*>(b)) {
      if (check == BST_INDETERMINATE) c->setTristate(true);
      c->setCheckState(check == BST_CHECKED         ? Qt::Checked
                       : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    } else if (b->isCheckable()) {
      b->setChecked(check == BST_CHECKED);
    }
  });
}

UINT Button::GetState() const {
  auto* b = qobject_cast<QAbstractButton*>(GetWidget());
  // Adds the pressed bit to the check value: a checked button held down gives 1 | 4 = 5.
  return static_cast<UINT>(GetCheck()) | (b && b->isDown() ? 0x4u : 0u);
}

// Changes the type bits only; other style bits in the argument are dropped.
void Button::SetButtonStyle(UINT style, BOOL) {
  ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
}

// Adjusts the existing widget and does not replace it. The repaint matters because a change to or
// from BS_OWNERDRAW decides who draws the button.
void Button::OnStyleChanged(DWORD) {
  QWidget* w = GetWidget();
  if (!w) return;
  w->setProperty("qwl_style", static_cast<uint>(GetStyle()));
  const DWORD type = GetStyle() & BS_TYPEMASK;
  if (auto* c = qobject_cast<QCheckBox*>(w)) c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
  if (auto* p = qobject_cast<QPushButton*>(w)) p->setDefault(type == BS_DEFPUSHBUTTON);
  w->update();
}

HICON Button::SetIcon(HICON icon) {
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) {
    b->setIcon(icon ? *icon : QIcon());
    // The icon is a square 6 pixels smaller than the shorter side, but at least 8: a 40 by 24
    // button gives 18. The size is worked out at this call and does not follow a later resize.
    const int side = std::max(8, std::min(b->width(), b->height()) - 6);
    b->setIconSize(QSize(side, side));
  }
  return icon;
}

void Button::Click() {
  // Acts like a tap, so the state advances and BN_CLICKED is sent, unlike with SetCheck; Qt
  // ignores the call on a disabled button.
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) b->click();
}

// The button messages end in the same methods that direct callers use, so both ways behave alike.
LRESULT Button::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case BM_GETCHECK:
      return GetCheck();
    case BM_SETCHECK:
      SetCheck(static_cast<int>(wParam));
      return 0;
    case BM_GETSTATE:
      return GetState();
    case BM_SETSTYLE:
      SetButtonStyle(static_cast<UINT>(wParam));
      return 0;
    case BM_CLICK:
      Click();
      return 0;
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

pellard::ustring Button::GetTextInternal() const {
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) return FromQ(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(GetWidget())) return FromQ(g->title());
  return {};
}

void Button::SetTextInternal(std::wstring_view text) {
  if (auto* b = qobject_cast<QAbstractButton*>(GetWidget())) b->setText(ToQ(text));
  // The title is stored after StripMnemonic, so GetTextInternal returns the stripped form rather
  // than the text given here.
  if (auto* g = qobject_cast<QGroupBox*>(GetWidget())) g->setTitle(StripMnemonic(ToQ(text)));
}

}  // namespace qwl
