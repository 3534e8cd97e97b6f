// CCompassCalibrationDlg ("Compass Calibration"): runs the handheld compass's calibration on a
// worker thread while the user moves the handheld; OK ends the calibration, and the dialog closes
// when the worker reports the result: "Calibration completed successfully." or "Calibration
// failed. Try again?" (Yes starts another calibration, No closes). Cancel ends a running
// calibration, waits for the worker and closes without a message. The compass is powered for the
// calibration and left powered.
//
// Thread safety: UI thread; the worker hands its result over only as a posted WM_RESULT.
#pragma once

#include "brackel/brackel.h"
#include "pellard/thread.h"
#include "quilmet/ResizableDialog.h"

class CCompassCalibrationDlg : public quilmet::CResizableDialog {
 public:
  static constexpr qwl::UINT WM_RESULT = qwl::WM_APP + 3;

  explicit CCompassCalibrationDlg(qwl::Window* parent);
  ~CCompassCalibrationDlg() override;

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void StartCalibration();
  qwl::LRESULT OnResult(qwl::WPARAM success, qwl::LPARAM);
  void OnDestroy();
  // Ends a running calibration and joins its worker.
  void EndCalibration();

  brackel::CUniversalLumo m_lumo;
  pellard::CThread m_thread;
};
