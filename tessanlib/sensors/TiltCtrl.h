// CTiltCtrl: a vertical inclination scale from -90° to +90° with a green pointer and the angle
// (and its accuracy, when given) written above it. A feeder on any thread hands it the angle and
// the accuracy in radians; a change is painted through a posted message, and values that have not
// been refreshed for 1,500 ms show "----" and no pointer (a 500 ms timer keeps a stale control
// painted). The picture is drawn off screen and reaches the screen in one copy.
//
// Thread safety: SetValues and GetText from any thread (values under the control's lock); the
// rest on the UI thread.
#pragma once

#include <cstdint>

#include "pellard/lock.h"
#include "pellard/stopwatch.h"
#include "qwl/draw.h"
#include "qwl/static.h"

class CTiltCtrl : public qwl::Static, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  static constexpr qwl::UINT WM_REDRAW = qwl::WM_APP + 2;
  static constexpr std::uintptr_t kTimerId = 100;
  static constexpr qwl::UINT kTimerMs = 500;
  static constexpr std::int64_t kStaleMs = 1500;

  CTiltCtrl();

  // Radians; a NaN accuracy is not shown.
  virtual void SetValues(float angle, float accuracy);

  // The value text as the control shows it now.
  pellard::ustring GetText() const;
  // The picture at the scale (the screen's UI scale when the control paints itself).
  void Render(pellard::CCompatibleDC& dc, double scale) const;
  // Paints so far.
  unsigned GetPaintCount() const { return m_paints; }

 protected:
  void PreSubclassWindow() override;
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void OnPaint();
  qwl::LRESULT OnRedraw(qwl::WPARAM, qwl::LPARAM);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct SNAPSHOT {
    float angle;
    float accuracy;
    bool fresh;
  };
  SNAPSHOT Snapshot() const;

  std::uintptr_t m_timer = 0;
  pellard::CStopWatch m_age;
  float m_angle = 0;
  float m_accuracy;
  unsigned m_paints = 0;
};
