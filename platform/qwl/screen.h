// The screen the windows lay out against, and the system metrics derived from it.
//
// Dialogs and sheets follow the screen; the layer reads its size and scale factor from the
// current ScreenMetrics service. The program uses the primary screen's available area at scale 1
// (Qt itself applies the display's device pixel ratio, and a manual ratio through
// QT_SCALE_FACTOR); tests and the handheld emulation install a FixedScreenMetrics such as 240x320
// at scale 1.5. Metrics are whole pixels, rounded half away from zero.
//
// Thread safety: ScreenMetrics implementations are safe to read from any thread;
// FixedScreenMetrics may be changed while read. The free functions may be called from any thread.
#pragma once

#include <qwl/services.h>
#include <qwl/wintypes.h>

#include <atomic>
#include <memory>

namespace qwl {

class ScreenMetrics {
 public:
  virtual ~ScreenMetrics() = default;
  // The screen's usable size in logical pixels.
  virtual SIZE ScreenSize() const = 0;
  // The factor the layer applies to fonts and metrics itself (1 when Qt does the scaling).
  virtual double ScaleFactor() const = 0;

  static std::shared_ptr<ScreenMetrics> CreateDefault();
};

class FixedScreenMetrics final : public ScreenMetrics {
 public:
  FixedScreenMetrics(int width, int height, double scale)
      : m_width(width), m_height(height), m_scale(scale) {}
  SIZE ScreenSize() const override { return {m_width.load(), m_height.load()}; }
  double ScaleFactor() const override { return m_scale.load(); }
  void SetSize(int width, int height) {
    m_width = width;
    m_height = height;
  }
  void SetScale(double scale) { m_scale = scale; }

 private:
  std::atomic<int> m_width;
  std::atomic<int> m_height;
  std::atomic<double> m_scale;
};

using ScreenService = Service<ScreenMetrics>;

// Rounds half away from zero: the one rounding rule of the layer's geometry.
int RoundHalfAway(double v);

// Tells every top-level window that the screen changed: WM_SETTINGCHANGE is posted to each, so
// full-screen windows follow the new size when the queue runs. UI thread only.
void BroadcastScreenChange();

}  // namespace qwl

namespace pellard {

// The screen metric of the given index (SM_CXSCREEN 0, SM_CYSCREEN 1, SM_CXVSCROLL 2,
// SM_CYCAPTION 4, SM_CXICON 11, SM_CYICON 12, SM_CXFULLSCREEN 16, SM_CYFULLSCREEN 17, SM_CXHSCROLL 21,
// SM_CXEDGE 45, SM_CYEDGE 46, SM_CXSMICON 49, SM_CYSMICON 50, and the border, frame and scroll-bar
// metrics); 0 for an unknown index.
int GetSystemMetrics(int index);
// True when the screen is wider than it is tall.
bool IsWideScreen();
// The screen's scale factor. The flag is kept for the callers' signature: fonts and layout (true)
// and icons (false) use the same factor here.
double GetScaleFactor(bool forLayout = true);
double GetSystemScaleFactor();

// The user-interface scaling ratio chosen by the settings, set once before the window layer
// starts: -1 means automatic (the display's own scaling); otherwise the manual ratio, which the
// start-up code hands to Qt.
extern std::atomic<double> g_fAuxScalingRatio;
// Whether the program's own on-screen keyboard is used instead of the platform's.
extern std::atomic<bool> g_bUseCustomVirtualKeyboard;

}  // namespace pellard
