// CDetectAnimateCtrl: the spinning picture of the detecting dialogs. It subclasses a static and
// shows the eight frames of the shared icon library (Mossbank 108-115, 48 x 48), one per tick of
// a 100 ms timer, so one turn takes 0.8 s. On paint it fits its client area to the frame size.
// Without the icon library nothing is drawn.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/static.h>

#include <cstdint>

class CDetectAnimateCtrl : public qwl::Static {
 public:
  static constexpr int kFrameSize = 48;
  static constexpr std::uintptr_t kTimerId = 1;
  static constexpr unsigned kTickMs = 100;

  CDetectAnimateCtrl();

  // The frame counter: ticks since construction (the frame shown is this modulo the frame count).
  int GetTicks() const { return m_nTicks; }
  int GetFrameCount() const { return m_frames.GetImageCount(); }
  // The frame last painted; -1 before the first paint.
  int GetPaintedFrame() const { return m_nPainted; }

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  void OnTimer(std::uintptr_t id);
  void OnDestroy();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  pellard::CImageList m_frames;
  std::uintptr_t m_nTimer = 0;
  int m_nTicks = 0;
  int m_nPainted = -1;
};
