// CUpdateFirmware_SelectDevicePP: the firmware wizard's first page. The user picks the target,
// the image format and, for a serial-line format, the capture method or, for a modem's own
// firmware, how the modem is reached. Next finds the device (detected directly or behind the
// primary receiver), opens a receiver or modem object for it and checks that the format can work
// there: a serial line for the serial formats, free flash memory for the flash-card formats (after
// asking, the receiver's other drives are mounted to find some), an inertial unit for MC_IMU.
// Each activation releases what the page opened and gives the line back to the primary receiver;
// drives it mounted get their earlier states back then, unless an installation has started.
//
// While Next runs (receiver commands and the free-space wait pump messages) further presses of
// the wizard's buttons are ignored, Cancel included.
//
// Thread safety: UI thread; the detection dialogs run their own workers.
#pragma once

#include <qwl/combobox.h>
#include <qwl/static.h>

#include "corvelui/Launchers.h"
#include "quilmet/ResizablePropertySheet.h"
#include "quilmet/StaticEx.h"
#include "tessanlib/receiver/UpdateFirmwareWizardData.h"

class CUpdateFirmware_SelectDevicePP : public quilmet::CResizablePropertyPage {
 public:
  explicit CUpdateFirmware_SelectDevicePP(tessanlib::UpdateFirmwareWizardData* data);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::LRESULT OnWizardNext() override;
  qwl::BOOL OnQueryCancel() override;
  qwl::LRESULT OnWizardBack() override;

  // Whether Next is at work (the wizard's buttons are ignored meanwhile).
  bool IsBusy() const { return m_bBusy; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnTargetChanged();
  void OnFormatChanged();
  void OnCaptureChanged();
  void FillTargetCombo();
  void FillFormatCombo();
  void FillCaptureCombo();
  void FillPeripheryCombo();
  // The steps of Next; false keeps the page.
  bool FindDevice();
  // A detection dialog for a receiver or a modem, behind a receiver where there is one, else on
  // the handheld port with the serial settings stored for its device; its result.
  int Detect(bool modem, DeviceDescriptionPtr& description);
  bool DetectReceiver();
  bool CheckFlashSpace();
  bool CheckImu();
  bool OpenModem();
  void ShowError(const pellard::ustring& text);

  tessanlib::UpdateFirmwareWizardData* m_pData;
  qwl::ComboBox m_cbTarget;
  qwl::ComboBox m_cbFormat;
  quilmet::CStaticEx m_wndFormatNote;
  qwl::Static m_grpCapture;
  qwl::ComboBox m_cbCapture;
  qwl::Static m_grpPeriphery;
  qwl::ComboBox m_cbPeriphery;
  bool m_bBusy = false;
};
