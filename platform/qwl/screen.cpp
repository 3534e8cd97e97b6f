/*
 * Answers size, scale and metric queries from whichever ScreenMetrics service is current. Each
 * query fetches the service anew, so an instance installed later takes effect at the next call and
 * no value is cached here. The default service reads the primary screen and leaves scaling at 1.
 */
#include "qwl/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "qwl/messages.h"

namespace qwl {

namespace {
class PrimaryScreenMetrics final : public ScreenMetrics {
 public:
  SIZE ScreenSize() const override {
    if (QGuiApplication::instance()) {
      if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        return {r.width(), r.height()};
      }
    }
    // Without an application object or a primary screen there is nothing to measure; this portrait
    // size keeps callers from laying out against zero.
    return {480, 640};
  }
  double ScaleFactor() const override { return 1.0; }
};
}  // namespace

std::shared_ptr<ScreenMetrics> ScreenMetrics::CreateDefault() {
  return std::make_shared<PrimaryScreenMetrics>();
}

int RoundHalfAway(double v) {
  // Negative values are mirrored before the floor: -2.5 gives floor(3.0) = 3 and so -3, where
  // floor(v + 0.5) alone would give -2.
  return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

void BroadcastScreenChange() {
  // Posted, not sent: the screen code never runs window handlers itself, and a window that is in
  // the middle of something takes the change when it is done.
  MessageQueue::PostToTopLevelWindows(WM_SETTINGCHANGE);
}

}  // namespace qwl

namespace pellard {

std::atomic<double> g_fAuxScalingRatio{-1.0};
std::atomic<bool> g_bUseCustomVirtualKeyboard{false};

int GetSystemMetrics(int index) {
  auto m = qwl::ScreenService::Get();
  const qwl::SIZE s = m->ScreenSize();
  const double k = m->ScaleFactor();
  auto scaled = [k](double v) { return qwl::RoundHalfAway(v * k); };
  switch (index) {
    case qwl::SM_CXSCREEN:
    case qwl::SM_CXFULLSCREEN:
      return s.cx;
    case qwl::SM_CYSCREEN:
      return s.cy;
    case qwl::SM_CYFULLSCREEN:
      // The caption's height is taken off: 640 high at scale 1.5 gives 640 - 39 = 601.
      return s.cy - scaled(26);
    case qwl::SM_CYCAPTION:
    case qwl::SM_CYMENU:
      return scaled(26);
    case qwl::SM_CXVSCROLL:
    case qwl::SM_CYHSCROLL:
    case qwl::SM_CYVSCROLL:
    case qwl::SM_CXHSCROLL:
      return scaled(13);
    case qwl::SM_CXBORDER:
    case qwl::SM_CYBORDER:
      // A border stays one pixel at every scale factor.
      return 1;
    case qwl::SM_CXDLGFRAME:
    case qwl::SM_CYDLGFRAME:
      return scaled(3);
    case qwl::SM_CXEDGE:
    case qwl::SM_CYEDGE:
      return scaled(2);
    case qwl::SM_CXICON:
    case qwl::SM_CYICON:
      return scaled(32);
    case qwl::SM_CXSMICON:
    case qwl::SM_CYSMICON:
      return scaled(16);
    default:
      return 0;
  }
}

bool IsWideScreen() {
  const qwl::SIZE s = qwl::ScreenService::Get()->ScreenSize();
  return s.cx > s.cy;
}

double GetScaleFactor(bool) {
  return qwl::ScreenService::Get()->ScaleFactor();
}
double GetSystemScaleFactor() {
  return qwl::ScreenService::Get()->ScaleFactor();
}

}  // namespace pellard
