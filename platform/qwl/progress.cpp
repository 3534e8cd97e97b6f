/*
 * Runs the platform's progress bar on a QProgressBar. The widget holds the range and the position,
 * while the object itself keeps only the step. Messages and direct calls share the same methods,
 * so both follow the same limits. Without a widget the getters give 0 and the setters for range
 * and position do nothing.
 */
#include "qwl/progress.h"

#include <QProgressBar>

#include "qwl/controlkit.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

QWidget* MakeProgress(const ControlTemplate& t, QWidget* parent) {
  auto* p = new QProgressBar(parent);
  p->setRange(0, 100);
  p->setValue(0);
  p->setTextVisible(false);
  if (t.style & PBS_VERTICAL) p->setOrientation(Qt::Vertical);
  return p;
}

const WindowClassRow kProgressClasses[] = {
    {L"msctls_progress32", &MakeProgress, &MakeControlObject<ProgressCtrl>},
};
const WindowClassRegistrar kProgressRegistrar(kProgressClasses);

}  // namespace

void ProgressCtrl::SetRange32(int lower, int upper) {
  if (QProgressBar* p = WidgetOf<QProgressBar>(this)) p->setRange(lower, upper);
}

void ProgressCtrl::GetRange(int& lower, int& upper) const {
  QProgressBar* p = WidgetOf<QProgressBar>(this);
  lower = p ? p->minimum() : 0;
  upper = p ? p->maximum() : 0;
}

int ProgressCtrl::SetPos(int pos) {
  QProgressBar* p = WidgetOf<QProgressBar>(this);
  if (!p) return 0;
  // A QProgressBar that has been reset holds minimum - 1, so the old position is raised to the
  // minimum.
  const int old = std::max(p->value(), p->minimum());
  // Clamped first, because QProgressBar ignores a value outside its range instead of moving to the
  // nearest end.
  p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
  return old;
}

int ProgressCtrl::GetPos() const {
  QProgressBar* p = WidgetOf<QProgressBar>(this);
  return p ? std::max(p->value(), p->minimum()) : 0;
}

int ProgressCtrl::SetStep(int step) {
  const int old = m_step;
  m_step = step;
  return old;
}

int ProgressCtrl::StepIt() {
  QProgressBar* p = WidgetOf<QProgressBar>(this);
  if (!p) return 0;
  int next = GetPos() + m_step;
  // Only a step past the maximum wraps, carrying the excess over: in 0 to 100, 95 plus 10 gives
  // 105 and lands on 5, while 90 plus 10 stays at 100.
  if (next > p->maximum()) next = p->minimum() + (next - p->maximum());
  return SetPos(next);
}

LRESULT ProgressCtrl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case PBM_SETPOS:
      return SetPos(static_cast<int>(wParam));
    case PBM_GETPOS:
      return GetPos();
    case PBM_SETRANGE:
      // This message packs both limits into lParam, the lower in the low word; PBM_SETRANGE32
      // below has a whole parameter for each.
      SetRange32(LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
      return 0;
    case PBM_SETRANGE32:
      SetRange32(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    default:
      return Control::DefWindowProc(msg, wParam, lParam);
  }
}

}  // namespace qwl
