// CUpdateFirmware_InstallationPP: the firmware wizard's last page. On activation it makes the
// loader the target and format call for (through the loading receiver, over the bare port, or the
// modem's own), starts it and follows its notices: the stage text, the progress bar, a pop-up
// asking to power-cycle the device while a "Power On" capture waits, and at the end the result,
// after which the page closes the wizard: 4 after a load, 2 after a failure (also a failure the
// loader stored no error for: "The firmware update failed."), 3 when the connection was lost
// during the load (the user is told that the device must be loaded again) or the page could not
// set itself up.
//
// Thread safety: UI thread; the loaders run their own threads and post their notices.
#pragma once

#include <qwl/progress.h>
#include <qwl/static.h>

#include <memory>

#include "corvel/IFirmwareLoader.h"
#include "corvel/INotice.h"
#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/receiver/LoaderNotices.h"
#include "tessanlib/receiver/PowerOnCaptureToolTip.h"
#include "tessanlib/receiver/UpdateFirmwareWizardData.h"

class CUpdateFirmware_InstallationPP : public quilmet::CResizablePropertyPage {
 public:
  static constexpr qwl::UINT WM_LOADER_NOTICE = qwl::WM_APP + 2;

  explicit CUpdateFirmware_InstallationPP(tessanlib::UpdateFirmwareWizardData* data);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

  bool IsLoaderRunning();
  void StopLoader();
  // The handheld's port failed while the loader runs: the load is left to end on the lost port,
  // then the user is told and the wizard ends with 3.
  void OnConnectionLost();
  // The stage text shown now, whether the power-cycle pop-up is up and the loader of the running
  // load (for tests, benchmarks and the wizard).
  pellard::ustring GetStatusText() const;
  bool IsPowerCycleTipShown() const { return m_wndPowerOnTip.IsAlive(); }
  std::shared_ptr<corvel::IFirmwareLoader> GetLoader() const { return m_pLoader; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnDestroy();
  qwl::LRESULT OnLoaderNotice(qwl::WPARAM wParam, qwl::LPARAM lParam);
  std::shared_ptr<corvel::IFirmwareLoader> CreateLoader(unsigned baudRate);
  void OnProgress();
  void OnFinished();
  void OnFailed();
  void ShowSuccess();
  void EndLost();

  tessanlib::UpdateFirmwareWizardData* m_pData;
  CPowerOnCaptureToolTip m_wndPowerOnTip;
  bool m_bFailed = false;
  bool m_bConnectionLost = false;
  std::shared_ptr<corvel::IFirmwareLoader> m_pLoader;
  CLoaderNotices m_notices;
  qwl::Static m_wndStatus;
  qwl::ProgressCtrl m_ctrlProgress;
};
