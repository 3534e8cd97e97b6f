// CExplorerAFRMPP: the explorer sheet's "AFRM" page, the receiver's automatic file rotation: on or
// off, whether old files are removed, the rotation schedule (period, phase, counter), the
// receiver's running rotation counter (asked about once a second by the page's worker while the
// page is the sheet's active one, so the UI thread never waits on the receiver for it), and a
// rotation at once. The receiver is read at the first showing; OK writes the five settings.
//
// Thread safety: UI thread, except BackgroundTask (the worker), which shares the active flag and
// the counter's text with the UI thread under the page's lock.
#pragma once

#include <qwl/edit.h>

#include <cstdint>

#include "quilmet/ResizableWnd.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/tracking/TrackingPage.h"

class CExplorerAFRMPP : public CTrackingPage {
 public:
  static constexpr qwl::UINT WM_RUNNING_COUNT = qwl::WM_APP + 2;
  static constexpr std::uint32_t kPollPeriodMs = 1000;
  static constexpr int kLineRead = 1;
  static constexpr int kLineForce = 2;
  static constexpr int kLineWrite = 3;
  static constexpr int kMinPeriod = 60;
  static constexpr int kMaxPeriod = 86400;

  explicit CExplorerAFRMPP(ReceiverPtr receiver);

  // The rotation period in seconds as last read from the receiver or taken from the page's edit;
  // 0 before the page has read the receiver.
  int GetPeriod() const { return m_period; }
  bool IsLoaded() const { return m_loaded; }

  // The tab's text, also before the page's window exists.
  pellard::ustring GetCaption() const override { return GetTemplateCaption(); }
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  qwl::DWORD BackgroundTask() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnEnableClicked();
  void OnForce();
  void UpdateControls();
  void SetActive(bool active);
  qwl::LRESULT OnRunningCount(qwl::WPARAM, qwl::LPARAM);

  bool m_loaded = false;
  bool m_active = false;        // under the page's lock
  pellard::ustring m_running;   // under the page's lock
  quilmet::CSipEdit m_editPeriod;
  quilmet::CSipEdit m_editPhase;
  quilmet::CSipEdit m_editCounter;
  quilmet::CMFCBase<qwl::Edit> m_editRunning;
  int m_enabled = 0;
  int m_removeOld = 0;
  int m_period = 0;
  int m_phase = 0;
  int m_counter = 0;
};
