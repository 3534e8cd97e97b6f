// CProgressDlg: a modal window for one long operation on the receiver: a line of text, a bar,
// the time since it opened and an estimate of the time left, refreshed once a second from the
// caller's progress routine (PROGRESS_INFO). With auto-close it ends itself with IDOK once the
// operation reports done; the user may cancel only when the caller gave a cancel routine, and
// that routine decides whether the window closes. A failing routine is reported and the window
// ends with IDCANCEL.
//
// Thread safety: UI thread only; the routines run there.
#pragma once

#include <cstdint>

#include "qwl/progress.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/explorer/ProgressInfo.h"

class CProgressDlg : public CTessanDialog {
 public:
  static constexpr std::uintptr_t kProgressTimer = 100;
  static constexpr qwl::UINT kProgressPeriodMs = 1000;
  static constexpr int kBarRange = 1000;

  CProgressDlg(ReceiverPtr receiver, qwl::Window* parent, PROGRESS_INFO info);

  // Days only when there are any: "1.01:00:00", else "00:59:00".
  static pellard::ustring FormatSpan(std::uint32_t ms);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnReceiverError(const pellard::CStdException& e) override;
  QWL_DECLARE_MESSAGE_MAP()

 protected:
  const PROGRESS_INFO& Info() const { return m_info; }
  // WM_DESTROY; a dialog that handles it itself calls this last.
  void OnDestroy();

 private:
  void OnTimer(std::uintptr_t id);
  void Tick();
  void Fail(const pellard::CStdException& e);

  PROGRESS_INFO m_info;
  std::uint32_t m_startTick = 0;
  std::uintptr_t m_timer = 0;
  qwl::ProgressCtrl m_bar;
  pellard::ustring m_text;
  pellard::ustring m_elapsed;
  pellard::ustring m_remaining;
};
