#include "tessanlib/sensors/IndicatorCtrl.h"

#include <algorithm>

#include "qwl/screen.h"
#include "qwl/window.h"
#include "tessanlib/sensors/IndicatorText.h"
#include "tessanlib/sensors/SensorsResources.h"

QWL_BEGIN_MESSAGE_MAP(CIndicatorCtrl, qwl::Static)
m.OnTimer(&CIndicatorCtrl::OnTimer);
m.Message(qwl::WM_DESTROY, &CIndicatorCtrl::OnDestroy);
m.Message(qwl::WM_PAINT, &CIndicatorCtrl::OnPaint);
m.Message(WM_REDRAW, &CIndicatorCtrl::OnRedraw);
QWL_END_MESSAGE_MAP()

CIndicatorCtrl::CIndicatorCtrl() {
  tessanlib::sensors::EnsureSensorsResources();
}

QFont CIndicatorCtrl::FitFont(const QFont& base, const std::function<bool(const QFontMetrics&)>& fits) {
  if (fits(QFontMetrics(base))) return base;
  const bool pixels = base.pixelSize() > 0;
  const double full = pixels ? base.pixelSize() : base.pointSizeF();
  QFont font = base;
  for (int step = 1; step <= 8; ++step) {
    const double size = full * (1.0 - (1.0 - kMinFontShare) * step / 8);
    if (pixels) {
      font.setPixelSize(std::max(1, static_cast<int>(size)));
    } else {
      font.setPointSizeF(size);
    }
    if (fits(QFontMetrics(font))) break;
  }
  return font;
}

void CIndicatorCtrl::Fed(bool changed) {
  m_age.Reset();
  if (changed && m_hWnd) PostMessage(WM_REDRAW);
}

bool CIndicatorCtrl::IsFreshLocked() const {
  return tessanlib::sensors::IsFresh(m_age.GetElapsedMs());
}

void CIndicatorCtrl::PreSubclassWindow() {
  qwl::Static::PreSubclassWindow();
  if (m_timer == 0) m_timer = SetTimer(kTimerId, kTimerMs);
}

void CIndicatorCtrl::OnTimer(std::uintptr_t id) {
  if (id != m_timer) return;
  pellard::CLocker lock(*this);
  if (!IsFreshLocked()) PostMessage(WM_REDRAW);
}

void CIndicatorCtrl::OnDestroy() {
  if (m_timer != 0) KillTimer(m_timer);
  m_timer = 0;
}

qwl::LRESULT CIndicatorCtrl::OnRedraw(qwl::WPARAM, qwl::LPARAM) {
  Invalidate(qwl::FALSE);
  return 0;
}

void CIndicatorCtrl::OnPaint() {
  qwl::CPaintDC paint(this);
  if (!paint.IsValid()) return;
  ++m_paints;
  qwl::RECT client{};
  GetClientRect(&client);
  pellard::CCompatibleDC dc(client.right, client.bottom);
  if (!dc.IsValid()) return;
  Render(dc, pellard::GetScaleFactor());
  dc.Commit(paint.painter());
}
