// CUpdateFirmwareWizard: the wizard that loads new firmware into a receiver, one of its boards or
// a device behind it. Five pages share one record: device selection, information, port settings,
// files, installation. It follows the handheld port: a failed port (event 9) ends it with 3 at
// once, except while a load runs, which is left to end on the lost port before the user hears
// that the device must be loaded again (then 3); event 8 changes nothing. Cancel and the close
// box ask first while a load runs ("No" is the default answer). While the device page's Next is
// at work every button of the wizard is ignored. Its window going closes the modem and the
// loading receiver.
//
// Results: ID_WIZFINISH (12325) after Finish, IDCANCEL after Cancel, the close box or a failed
// set-up, 3 after a lost port, 4 after a load and 2 after a failed one (from the installation
// page), or the result of the modem settings read the information page ended with.
//
// Thread safety: UI thread; port events arrive as posted messages.
#pragma once

#include <memory>

#include "corvel/INotice.h"
#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/receiver/UpdateFirmwareWizardData.h"
#include "tessanlib/receiver/UpdateFirmware_InformationPP.h"
#include "tessanlib/receiver/UpdateFirmware_InstallationPP.h"
#include "tessanlib/receiver/UpdateFirmware_SelectDevicePP.h"
#include "tessanlib/receiver/UpdateFirmware_SelectFilesPP.h"
#include "tessanlib/receiver/UpdateFirmware_SelectSettingsPP.h"

class CUpdateFirmwareWizard : public quilmet::CResizablePropertySheet {
 public:
  using WIZARD_DATA = tessanlib::UpdateFirmwareWizardData;
  static constexpr qwl::UINT WM_RECEIVER_CLOSED = qwl::WM_APP + 3;
  static constexpr qwl::UINT WM_RECEIVER_ERROR = qwl::WM_APP + 4;

  CUpdateFirmwareWizard(std::shared_ptr<corvel::IPort> port, std::shared_ptr<corvel::IReceiver> receiver,
                        corvel::zqv::EDev receiverPort, qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) override;

  WIZARD_DATA& Data() { return m_data; }
  CUpdateFirmware_InstallationPP& InstallationPage() { return m_pageInstallation; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // Whether the user lets a running load be stopped (true when none runs).
  bool MayClose();
  void OnDestroy();
  qwl::LRESULT OnSysCommandMsg(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnPortClosedMsg(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnPortErrorMsg(qwl::WPARAM wParam, qwl::LPARAM lParam);

  WIZARD_DATA m_data;
  CUpdateFirmware_SelectDevicePP m_pageSelectDevice;
  CUpdateFirmware_InformationPP m_pageInformation;
  CUpdateFirmware_SelectSettingsPP m_pageSelectSettings;
  CUpdateFirmware_SelectFilesPP m_pageSelectFiles;
  CUpdateFirmware_InstallationPP m_pageInstallation;
  std::shared_ptr<corvel::INoticeMsg> m_pClosedNotice;
  std::shared_ptr<corvel::INoticeMsg> m_pErrorNotice;
};
