/*
 * An event filter turns left-button and move events of the view's viewport into messages sent to
 * the list, each before the view handles the event itself.
 */
#include "tessanlib/ListViewportMouse.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>

#include "qwl/listctrl.h"

namespace tessanlib {

namespace {

class ViewportMouse : public QObject {
 public:
  explicit ViewportMouse(qwl::ListCtrl* list) : m_list(list) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    qwl::UINT msg = 0;
    switch (e->type()) {
      case QEvent::MouseButtonPress: msg = qwl::WM_LBUTTONDOWN; break;
      case QEvent::MouseButtonRelease: msg = qwl::WM_LBUTTONUP; break;
      case QEvent::MouseMove: msg = qwl::WM_MOUSEMOVE; break;
      default: return false;
    }
    auto* m = static_cast<QMouseEvent*>(e);
    // A move event names no button, so this test would drop every move if it covered them.
    if (e->type() != QEvent::MouseMove && m->button() != Qt::LeftButton) return false;
    auto* viewport = qobject_cast<QWidget*>(o);
    if (!viewport || !m_list->GetWidget()) return false;
    const QPoint p = viewport->mapTo(m_list->GetWidget(), m->position().toPoint());
    // On a release buttons() no longer holds the left button, so WM_LBUTTONUP goes out with 0.
    const qwl::WPARAM flags = (m->buttons() & Qt::LeftButton) ? qwl::MK_LBUTTON : 0;
    m_list->SendMessage(msg, flags, qwl::MAKELPARAM(p.x(), p.y()));
    return false;
  }

 private:
  qwl::ListCtrl* m_list;
};

}  // namespace

std::unique_ptr<QObject> ForwardViewportMouse(qwl::ListCtrl& list) {
  QAbstractItemView* view = list.view();
  if (!view) return nullptr;
  auto forward = std::make_unique<ViewportMouse>(&list);
  view->viewport()->installEventFilter(forward.get());
  // Without tracking, Qt delivers moves only while a button is held.
  view->viewport()->setMouseTracking(true);
  return forward;
}

}  // namespace tessanlib
