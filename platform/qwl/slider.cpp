/*
 * Maps QSlider signals to the parent's scroll messages and SliderCtrl calls to the slider's
 * properties. MakeSlider connects the signals when the widget is built, and SendScroll turns each
 * report into a message to the parent. The QSlider itself holds range, position and steps, so
 * SliderCtrl keeps no copy and its getters return 0 while there is no widget. Changes made through
 * SetRange and SetPos run inside Programmatic, which keeps them from being reported as user moves.
 */
#include "qwl/slider.h"

#include <QSlider>
#include <map>

#include "qwl/controlkit.h"
#include "qwl/modal.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

// Drops the report when the change came from code, or when the widget has no control object or
// parent. The position travels in the high word of wParam, which holds 16 bits; TBM_GETPOS returns
// the full int.
void SendScroll(QWidget* w, bool vertical, WORD code, int pos) {
  if (IsProgrammatic(w)) return;
  Window* ctl = Window::FromWidgetExact(w);
  if (!ctl) return;
  Window* parent = ctl->GetParent();
  if (!parent) return;
  RunGuarded([&] {
    parent->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<unsigned>(pos)),
                        static_cast<LPARAM>(ParamFromHandle(ctl->m_hWnd)));
  });
}

QWidget* MakeSlider(const ControlTemplate& t, QWidget* parent) {
  const bool vertical = t.style & TBS_VERT;
  auto* s = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal, parent);
  s->setRange(0, 100);
  s->setTracking(true);
  QObject::connect(s, &QSlider::sliderMoved, s,
                   [s, vertical](int v) { SendScroll(s, vertical, TB_THUMBTRACK, v); });
  // A drag ends with two messages: the final position, then TB_ENDTRACK with position 0. A handler
  // should therefore not take the position from TB_ENDTRACK.
  QObject::connect(s, &QSlider::sliderReleased, s, [s, vertical] {
    SendScroll(s, vertical, TB_THUMBPOSITION, s->value());
    SendScroll(s, vertical, TB_ENDTRACK, 0);
  });
  // Qt emits actionTriggered before the value changes, so the code is only parked in qwl_pending
  // here and valueChanged sends it with the new value. With a page step of 10, paging up from 20
  // parks 3, then sends 3 with position 30.
  QObject::connect(s, &QSlider::actionTriggered, s, [s](int action) {
    static const std::map<int, WORD> codes = {{QAbstractSlider::SliderSingleStepAdd, TB_LINEDOWN},
                                              {QAbstractSlider::SliderSingleStepSub, TB_LINEUP},
                                              {QAbstractSlider::SliderPageStepAdd, 3},
                                              {QAbstractSlider::SliderPageStepSub, 2},
                                              {QAbstractSlider::SliderToMinimum, 6},
                                              {QAbstractSlider::SliderToMaximum, 7}};
    auto it = codes.find(action);
    // Actions outside the table, such as the SliderMove of a drag, park -1, so valueChanged stays
    // silent and sliderMoved alone reports the drag.
    s->setProperty("qwl_pending", it == codes.end() ? -1 : static_cast<int>(it->second));
  });
  QObject::connect(s, &QSlider::valueChanged, s, [s, vertical](int v) {
    const int code = s->property("qwl_pending").isValid() ? s->property("qwl_pending").toInt() : -1;
    if (code < 0 || s->isSliderDown()) return;
    // Cleared before sending, so a handler that changes the value again does not resend the same
    // code.
    s->setProperty("qwl_pending", -1);
    SendScroll(s, vertical, static_cast<WORD>(code), v);
    SendScroll(s, vertical, TB_ENDTRACK, 0);
  });
  return s;
}

const WindowClassRow kSliderClasses[] = {
    {L"msctls_trackbar32", &MakeSlider, &MakeControlObject<SliderCtrl>},
};
const WindowClassRegistrar kSliderRegistrar(kSliderClasses);

}  // namespace

// QSlider pulls the value into the new range, which can emit valueChanged; Programmatic covers
// that too. A max below min leaves min as the one legal value.
void SliderCtrl::SetRange(int min, int max, BOOL) {
  if (QSlider* s = WidgetOf<QSlider>(this)) Programmatic(s, [&] { s->setRange(min, max); });
}
int SliderCtrl::GetRangeMin() const {
  QSlider* s = WidgetOf<QSlider>(this);
  return s ? s->minimum() : 0;
}
int SliderCtrl::GetRangeMax() const {
  QSlider* s = WidgetOf<QSlider>(this);
  return s ? s->maximum() : 0;
}
void SliderCtrl::SetPos(int pos) {
  if (QSlider* s = WidgetOf<QSlider>(this)) Programmatic(s, [&] { s->setValue(pos); });
}
int SliderCtrl::GetPos() const {
  QSlider* s = WidgetOf<QSlider>(this);
  return s ? s->value() : 0;
}
// Setting a frequency also makes the ticks visible; a new slider shows none.
void SliderCtrl::SetTicFreq(int freq) {
  if (QSlider* s = WidgetOf<QSlider>(this)) {
    s->setTickInterval(freq);
    s->setTickPosition(QSlider::TicksBelow);
  }
}
int SliderCtrl::SetPageSize(int size) {
  QSlider* s = WidgetOf<QSlider>(this);
  if (!s) return 0;
  const int old = s->pageStep();
  s->setPageStep(size);
  return old;
}
int SliderCtrl::SetLineSize(int size) {
  QSlider* s = WidgetOf<QSlider>(this);
  if (!s) return 0;
  const int old = s->singleStep();
  s->setSingleStep(size);
  return old;
}
LRESULT SliderCtrl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case TBM_GETPOS:
      return GetPos();
    case TBM_SETPOS:
      SetPos(static_cast<int>(lParam));
      return 0;
    // Each limit is set with the other one's current value, so the order matters when the ranges
    // don't overlap. From 0..100, minimum 200 gives 200..200, and maximum 300 then gives 200..300.
    case TBM_SETRANGEMIN:
      SetRange(static_cast<int>(lParam), GetRangeMax());
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(GetRangeMin(), static_cast<int>(lParam));
      return 0;
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

}  // namespace qwl
