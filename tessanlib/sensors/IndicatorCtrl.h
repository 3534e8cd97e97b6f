// CIndicatorCtrl: what the tilt and compass indicators share. A feeder on any thread stores values
// under the control's lock (and restarts their age); a change is painted through a posted
// WM_REDRAW; values older than 1,500 ms are stale, and a 500 ms timer keeps a stale control
// painted. The picture is drawn off screen at the UI scale and reaches the screen in one copy.
//
// Thread safety: the lock, the age and Render's reading of values from any thread; the window's
// handlers on the UI thread.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <cstdint>
#include <functional>

#include "pellard/lock.h"
#include "pellard/stopwatch.h"
#include "qwl/draw.h"
#include "qwl/static.h"

class CIndicatorCtrl : public qwl::Static, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  static constexpr qwl::UINT WM_REDRAW = qwl::WM_APP + 2;
  static constexpr std::uintptr_t kTimerId = 100;
  static constexpr qwl::UINT kTimerMs = 500;

  // The picture at the scale (the screen's UI scale when the control paints itself).
  virtual void Render(pellard::CCompatibleDC& dc, double scale) const = 0;
  // Paints so far.
  unsigned GetPaintCount() const { return m_paints; }

  // The font the texts are drawn in at a size: base, made smaller step by step (to no less than
  // kMinFontShare of it) until fits(metrics) holds, so that a small control still shows every text
  // whole; the smallest when none fits.
  static constexpr double kMinFontShare = 0.6;
  static QFont FitFont(const QFont& base, const std::function<bool(const QFontMetrics&)>& fits);

 protected:
  CIndicatorCtrl();

  // Under the lock: the values were fed (their age restarts); changed asks for a repaint.
  void Fed(bool changed);
  // Under the lock: whether the values were fed within the last 1,500 ms.
  bool IsFreshLocked() const;

  void PreSubclassWindow() override;
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void OnPaint();
  qwl::LRESULT OnRedraw(qwl::WPARAM, qwl::LPARAM);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  std::uintptr_t m_timer = 0;
  pellard::CStopWatch m_age;
  unsigned m_paints = 0;
};
