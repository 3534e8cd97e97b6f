#include "qwl/controlkit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include "qwl/keys.h"
#include "qwl/modal.h"

namespace qwl {

namespace {

const char* const kGuard = "qwl_programmatic";  // set while the program changes a control

// The key presses of an inner view reach the control's owner first.
class KeyForwarder : public QObject {
 public:
  KeyForwarder(QObject* parent, QWidget* control, UINT code)
      : QObject(parent), m_control(control), m_code(code) {}
  bool Forwards(const QWidget* control, UINT code) const { return m_control == control && m_code == code; }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    Window* w = Window::FromWidgetExact(m_control);
    if (!w) return false;
    NMLVKEYDOWN kd;
    kd.wVKey = static_cast<WORD>(VirtualKeyFromQt(static_cast<QKeyEvent*>(e)->key()));
    if (kd.wVKey == 0) return false;
    RunGuarded([&] { Control::NotifyHdr(w, kd.hdr, m_code); });
    return false;
  }

 private:
  QWidget* m_control;
  UINT m_code;
};

}  // namespace

bool IsProgrammatic(const QObject* o) {
  return o->property(kGuard).toBool();
}

void SetProgrammatic(QObject* o, bool on) {
  o->setProperty(kGuard, on);
}

DWORD StyleOf(const QWidget* w) {
  Window* wnd = Window::FromWidgetExact(w);
  return wnd ? wnd->GetStyle() : w->property("qwl_style").toUInt();
}

void NotifyFrom(QWidget* w, UINT code) {
  if (IsProgrammatic(w)) return;
  if (Window* wnd = Window::FromWidgetExact(w)) RunGuarded([&] { Control::Notify(wnd, code); });
}

QString StripMnemonic(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&')) {
      if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += s[i];
  }
  return out;
}

void PaintOwnerDrawn(QWidget* w, UINT ctlType, UINT itemState) {
  auto* ctl = dynamic_cast<Control*>(Window::FromWidgetExact(w));
  if (!ctl) return;
  QPainter p(w);
  DRAWITEMSTRUCT dis;
  dis.CtlType = ctlType;
  dis.CtlID = static_cast<UINT>(ctl->GetDlgCtrlID());
  dis.hwndItem = ctl->m_hWnd;
  dis.hDC = &p;
  dis.rcItem = RECT{0, 0, w->width(), w->height()};
  dis.itemState = itemState;
  if (!w->isEnabled()) dis.itemState |= ODS_DISABLED;
  RunGuarded([&] { ctl->DrawItem(&dis); });
}

void ForwardKeys(QObject* view, QWidget* control, UINT code) {
  // A window is subclassed again when its object changes (a template's stand-in, then the
  // program's own control): the forwarder it has names the window, whoever holds it, and one more
  // would send each key twice.
  // The forwarder is no Q_OBJECT, so Qt's own child search would take any child for one.
  for (const QObject* child : view->children())
    if (const auto* f = dynamic_cast<const KeyForwarder*>(child); f && f->Forwards(control, code)) return;
  view->installEventFilter(new KeyForwarder(view, control, code));
}

}  // namespace qwl
