// CELCDlg ("Level & Compass"): switches the receiver's level and compass sensor on or off, sets
// the level range (1 to 90 degrees) and opens its calibration. A receiver without the sensor (an
// error reply to its mode) gets "The functionality is not supported by the connected hardware."
// instead of the dialog. OK writes the mode, then the range; Cancel writes nothing. The
// calibration runs with the sensor on: one that is off in the receiver is switched on for it and
// off again afterwards, whatever the calibration's outcome. Every failure is reported; a failure
// while reading or writing ends the dialog.
//
// Thread safety: UI thread only; each command blocks under a wait cursor.
#pragma once

#include "qwl/button.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/TessanDialog.h"

class CELCDlg : public CTessanDialog {
 public:
  CELCDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void UpdateControls();
  void OnCalibration();
  // Reports e (source ELCDlg) and ends the dialog with IDCANCEL.
  void Fail(const pellard::CStdException& e, int line);

  qwl::Button m_enable;
  quilmet::CSipEdit m_rangeEdit;
  int m_range = 0;
  qwl::Button m_calibration;
};
