// CCompassCtrlLumo: the compass rose fed by the handheld's own compass. A reading thread, started
// when the control is attached, asks the heading and the tilts every 50 ms (the rate the rose is
// drawn at; faster reads would only be thrown away) and hands them to SetValues; a compass that
// cannot be read is asked again after 1,000 ms, so the rose shows "----" meanwhile. While paused
// the thread reads nothing (the rose goes stale after 1,500 ms). Every call into the handheld
// hardware, the page's and the thread's, goes through Hardware(), one at a time. The thread is
// stopped and joined when the window is destroyed.
//
// Thread safety: SetPaused and Hardware from any thread; the window's handlers on the UI thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "brackel/brackel.h"
#include "pellard/event.h"
#include "pellard/thread.h"
#include "tessanlib/sensors/CompassCtrl.h"

class CCompassCtrlLumo : public CCompassCtrl {
 public:
  static constexpr std::uint32_t kReadIntervalMs = 50;
  static constexpr std::uint32_t kRetryMs = 1000;
  static constexpr std::uint32_t kPausedMs = 100;

  // lumo: the page's hardware handle; it outlives the control.
  explicit CCompassCtrlLumo(brackel::CUniversalLumo* lumo);
  ~CCompassCtrlLumo() override;

  void SetPaused(bool paused) { m_paused.store(paused); }
  bool IsPaused() const { return m_paused.load(); }
  // Runs step on the hardware object under the control's hardware lock.
  void Hardware(const std::function<void(brackel::CLumoBase&)>& step);

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void PreSubclassWindow() override;
  void OnDestroy();

 private:
  std::uint32_t Read();
  void Stop();

  brackel::CUniversalLumo* m_lumo;
  std::mutex m_hardware;
  std::atomic<bool> m_paused{false};
  pellard::CEvent m_stop{nullptr, true, false};
  pellard::CThread m_thread;
};
