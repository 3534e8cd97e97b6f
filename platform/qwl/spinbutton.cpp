/*
 * Builds the two-arrow widget and steps its position within a range. The range, position and buddy
 * live as dynamic properties on the widget, so SpinButtonCtrl's methods have nothing to work on
 * until one is attached. An arrow click runs Step, which asks the parent through UDN_DELTAPOS,
 * stores the result with SetPos32 and then sends the parent a scroll message. With UDS_SETBUDDYINT
 * and a buddy set, SetPos32 writes the buddy's text and GetPos32 prefers that text to the stored
 * position.
 */
#include "qwl/spinbutton.h"

#include <QBoxLayout>
#include <QToolButton>

#include "qwl/modal.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

// The up-down control: two arrow buttons that step a position and may write it into a buddy.
class UpDownWidget : public QWidget {
 public:
  explicit UpDownWidget(QWidget* parent, bool horizontal) : QWidget(parent) {
    // The casts give both branches of the conditional one type, as the two layout classes are
    // unrelated pointer types to it.
    auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                              : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up = new QToolButton(this);
    down = new QToolButton(this);
    up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    // While an arrow is held down, clicked repeats, and each repeat is a full Step with its own
    // notification.
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    if (horizontal) {
      layout->addWidget(down);
      layout->addWidget(up);
    } else {
      layout->addWidget(up);
      layout->addWidget(down);
    }
    setProperty("lower", 100);  // the platform's default range runs backwards
    setProperty("upper", 0);
    setProperty("pos", 0);
    // The control object is looked up at each click, not captured: the widget is built before any
    // control is attached to it. A click without a SpinButtonCtrl does nothing.
    auto step = [this](int d) {
      if (auto* s = dynamic_cast<SpinButtonCtrl*>(Window::FromWidgetExact(this)))
        RunGuarded([&] { s->Step(d); });
    };
    QObject::connect(up, &QToolButton::clicked, this, [step] { step(+1); });
    QObject::connect(down, &QToolButton::clicked, this, [step] { step(-1); });
  }
  QToolButton* up;
  QToolButton* down;
};

QWidget* MakeUpDown(const ControlTemplate& t, QWidget* parent) {
  return new UpDownWidget(parent, t.style & UDS_HORZ);
}

const WindowClassRow kSpinbuttonClasses[] = {
    {L"msctls_updown32", &MakeUpDown, &MakeControlObject<SpinButtonCtrl>},
};
const WindowClassRegistrar kSpinbuttonRegistrar(kSpinbuttonClasses);

}  // namespace

// The stored position is not adjusted here; the next SetPos32 clamps to the new limits. Lower may
// exceed upper, which reverses the direction of the arrows.
void SpinButtonCtrl::SetRange32(int lower, int upper) {
  if (QWidget* w = GetWidget()) {
    w->setProperty("lower", lower);
    w->setProperty("upper", upper);
  }
}

void SpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  QWidget* w = GetWidget();
  lower = w ? w->property("lower").toInt() : 0;
  upper = w ? w->property("upper").toInt() : 0;
}

// Returns the previously stored position, which can differ from a number typed into the buddy
// since.
int SpinButtonCtrl::SetPos32(int pos) {
  QWidget* w = GetWidget();
  if (!w) return 0;
  int lo, hi;
  GetRange32(lo, hi);
  const int old = w->property("pos").toInt();
  // std::clamp needs its bounds in ascending order, and the limits may be reversed, so they are
  // sorted first. With the default 100..0, a pos of 150 is stored as 100.
  pos = std::clamp(pos, std::min(lo, hi), std::max(lo, hi));
  w->setProperty("pos", pos);
  if ((GetStyle() & UDS_SETBUDDYINT) && GetBuddy()) {
    GetBuddy()->SetWindowText(pellard::i64toa(pos));
  }
  return old;
}

// A number in the buddy is cut to an int and returned without clamping or storing it, so 7.9 reads
// as 7. If the text is no number, the stored position is returned and *error, when given, becomes
// TRUE.
int SpinButtonCtrl::GetPos32(BOOL* error) const {
  if (error) *error = FALSE;
  QWidget* w = GetWidget();
  if (!w) return 0;
  int pos = w->property("pos").toInt();
  if ((GetStyle() & UDS_SETBUDDYINT) && GetBuddy()) {
    // The buddy's text is the position, as the platform reads it back.
    bool ok = false;
    const double v = pellard::strtod(GetBuddy()->GetWindowText(), &ok);
    if (ok) {
      pos = static_cast<int>(v);
    } else if (error) {
      *error = TRUE;
    }
  }
  return pos;
}

// Keeps the buddy's handle id, with 0 for none, and GetBuddy resolves it at each call, so no
// Window pointer is held here. The buddy's text is not touched until the next SetPos32.
Window* SpinButtonCtrl::SetBuddy(Window* buddy) {
  Window* old = GetBuddy();
  if (QWidget* w = GetWidget()) {
    w->setProperty("buddy", QVariant::fromValue<qulonglong>(buddy ? IdFromHandle(buddy->m_hWnd) : 0));
  }
  return old;
}

Window* SpinButtonCtrl::GetBuddy() const {
  QWidget* w = GetWidget();
  return w ? Window::FromHandle(HandleFromId(w->property("buddy").toULongLong())) : nullptr;
}

// With the default lower 100 and upper 0, an up step has delta -1, so position 5 becomes 4.
void SpinButtonCtrl::Step(int delta) {
  int lo, hi;
  GetRange32(lo, hi);
  NMUPDOWN nm;
  nm.iPos = GetPos32();
  // "Up" moves from the lower towards the upper limit, whichever is larger.
  nm.iDelta = hi >= lo ? delta : -delta;
  // A nonzero answer refuses the step before anything has changed.
  if (Control::NotifyHdr(this, nm.hdr, UDN_DELTAPOS) != 0) return;
  // Computed from nm after the notification, so a change a handler makes to nm.iDelta takes
  // effect.
  int next = nm.iPos + nm.iDelta;
  const int mn = std::min(lo, hi), mx = std::max(lo, hi);
  if (next < mn || next > mx) {
    if (!(GetStyle() & UDS_WRAP)) {
      next = std::clamp(next, mn, mx);
    } else {
      // Wrapping jumps to the opposite limit and drops the excess: in 0..10, a delta of 5 from 8
      // gives 0, not 2.
      next = next > mx ? mn : mx;
    }
  }
  // Stored before the parent hears of it, so a handler that reads the position or the buddy
  // already sees the new value.
  SetPos32(next);
  if (Window* parent = GetParent()) {
    parent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, next),
                        static_cast<LPARAM>(ParamFromHandle(m_hWnd)));
  }
}

LRESULT SpinButtonCtrl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UDM_SETRANGE32:
      SetRange32(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case UDM_SETPOS32:
      return SetPos32(static_cast<int>(lParam));
    case UDM_GETPOS32:
      return GetPos32(reinterpret_cast<BOOL*>(lParam));
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

}  // namespace qwl
