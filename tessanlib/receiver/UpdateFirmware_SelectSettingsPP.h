// CUpdateFirmware_SelectSettingsPP: the firmware wizard's port settings page. It shows the data
// packet size of the receiver-based transfer (512 doubling up to the receiver's largest block),
// the serial settings of the primary side (the handheld port) and of the secondary side (the
// receiver port towards the device), and on Next applies what the user changed: to the handheld
// port, to the loading receiver and, through the primary receiver, with its pass-through to the
// device made again. The page is skipped for a modem's own firmware.
//
// Whenever the primary receiver is resumed for its commands, the primary receiver is suspended
// and the loading receiver resumed again on every way out, a failure included.
//
// Thread safety: UI thread.
#pragma once

#include <qwl/button.h>
#include <qwl/combobox.h>
#include <qwl/static.h>

#include <cstdint>

#include "quilmet/ResizablePropertySheet.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/receiver/UpdateFirmwareWizardData.h"

namespace corvel {
class CZqvReceiverMate;
}

class CUpdateFirmware_SelectSettingsPP : public quilmet::CResizablePropertyPage {
 public:
  explicit CUpdateFirmware_SelectSettingsPP(tessanlib::UpdateFirmwareWizardData* data);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::LRESULT OnWizardNext() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnPrimaryBaudRateChanged();
  void OnPrimaryRtsCtsClicked();
  void OnPrimaryMore();
  void OnSecondaryBaudRateChanged();
  void OnSecondaryRtsCtsClicked();
  void OnSecondaryMore();
  void ShowPrimarySettings();
  void ShowSecondarySettings();
  void ApplyPrimary();
  void ApplySecondary();
  // The pass-through between the primary receiver's current port and the device's port, made anew.
  void Reconnect(corvel::CZqvReceiverMate& mate);

  tessanlib::UpdateFirmwareWizardData* m_pData;
  bool m_bPrimaryChanged = false;
  bool m_bSecondaryChanged = false;
  qwl::Static m_grpPrimary;
  qwl::ComboBox m_cbPrimaryBaudRate;
  qwl::Button m_chkPrimaryRtsCts;
  qwl::Button m_btnPrimaryMore;
  qwl::Static m_grpSecondary;
  qwl::ComboBox m_cbSecondaryBaudRate;
  qwl::Button m_chkSecondaryRtsCts;
  qwl::Button m_btnSecondaryMore;
  quilmet::CSipComboBox m_cbPacketSize;
  std::uint32_t m_nPacketSize = 512;
  std::uint32_t m_nMaxPacketSize = 2048;
};
