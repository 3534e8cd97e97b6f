/*
 * Runs the thread that reads the handheld's compass and feeds the rose. PreSubclassWindow starts
 * it, Read loops until the stop event is set, and Stop sets the event and joins.
 */
#include "tessanlib/sensors/CompassCtrlLumo.h"

#include <limits>

#include "pellard/exception.h"
#include "pellard/wait.h"

namespace {
constexpr float kCompassCtrlLumoNaN = std::numeric_limits<float>::quiet_NaN();
// The bound of the join in WM_DESTROY: the thread ends at once when told to, unless it is inside a
// hardware call, which the handheld answers well within this.
constexpr std::uint32_t kCompassCtrlLumoJoinBoundMs = 10000;
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CCompassCtrlLumo, CCompassCtrl)
m.Message(qwl::WM_DESTROY, &CCompassCtrlLumo::OnDestroy);
QWL_END_MESSAGE_MAP()

CCompassCtrlLumo::CCompassCtrlLumo(brackel::CUniversalLumo* lumo) : m_lumo(lumo) {}

CCompassCtrlLumo::~CCompassCtrlLumo() {
  // Also stops the thread when no WM_DESTROY came, before the members it uses are destroyed.
  Stop();
}

void CCompassCtrlLumo::Hardware(const std::function<void(brackel::CLumoBase&)>& step) {
  std::lock_guard<std::mutex> lock(m_hardware);
  step(m_lumo->Ref());
}

void CCompassCtrlLumo::PreSubclassWindow() {
  CCompassCtrl::PreSubclassWindow();
  // Must precede the start: an event still set from an earlier Stop would end the new thread at
  // once.
  m_stop.Reset();
  m_thread.Start([this] { return Read(); }, pellard::THREAD_PRIORITY_BELOW_NORMAL);
}

std::uint32_t CCompassCtrlLumo::Read() {
  // Zero makes the first read immediate; later waits depend on how the last pass went.
  std::uint32_t pause = 0;
  while (!pellard::Sleep(pause, &m_stop)) {
    if (m_paused.load()) {
      pause = kPausedMs;
      continue;
    }
    float heading = 0, tiltX = 0, tiltY = 0;
    try {
      // One step for both reads, so no other hardware call comes between heading and tilts.
      Hardware([&](brackel::CLumoBase& hw) {
        hw.Compass_GetHeading(heading);
        hw.Compass_GetTilt(tiltX, tiltY);
      });
    } catch (const pellard::CStdException&) {
      pause = kRetryMs;
      continue;
    }
    SetValues(heading, tiltX, tiltY, kCompassCtrlLumoNaN, kCompassCtrlLumoNaN, std::numeric_limits<double>::quiet_NaN(), 0, false);
    pause = kReadIntervalMs;
  }
  return 0;
}

void CCompassCtrlLumo::Stop() {
  if (!m_thread.Exists()) return;
  m_stop.Set();
  m_thread.Join(kCompassCtrlLumoJoinBoundMs);
}

void CCompassCtrlLumo::OnDestroy() {
  // Joined before the base class handles the destruction, so that no feed arrives during it.
  Stop();
  CCompassCtrl::OnDestroy();
}
