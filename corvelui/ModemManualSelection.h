// CConnectToModemManualPS: "Manual Modem Selection", where the user names the modem when it is
// not detected: the model list and the port settings the modem is opened with. OK creates the
// chosen model on the open handheld port, or behind the receiver port of a connected receiver,
// opens it and hands it to the caller; the sheet ends with 1 only then.
//
// Errors: OK without a model warns ("Please choose a modem.") and the sheet stays. A model that
// cannot be created or opened is closed (Close(false)), the caller's modem emptied, the error
// shown, and the sheet stays for another choice. Settings that cannot be read are shown and the
// sheet ends with 2 before it appears.
//
// Thread safety: UI thread only.
#pragma once

#include "corvel/AuxConnectionInfo.h"
#include "corvel/IModem.h"
#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "corvelui/ModemModelPage.h"
#include "corvelui/ModemPortSettingsPage.h"
#include "quilmet/ResizablePropertySheet.h"
#include "rcvlib/zqv/tables.h"

class CConnectToModemManualPS : public quilmet::CResizablePropertySheet {
 public:
  CConnectToModemManualPS(qwl::Window* pParent, const AuxConnectionInfo& info, std::shared_ptr<corvel::IPort> port,
                          std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev receiverPort,
                          std::shared_ptr<corvel::IModem>* result);

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) override;

  CConnectToModem_ModemModelPP& GetModelPage() { return m_modelPage; }
  CConnectToModem_PortSettingsPP& GetPortSettingsPage() { return m_portSettingsPage; }

 private:
  void OpenChosenModem();

  std::shared_ptr<corvel::IPort> m_pPort;
  std::shared_ptr<corvel::IReceiver> m_pReceiver;
  corvel::zqv::EDev m_eDev;
  std::shared_ptr<corvel::IModem>* m_pResult;
  std::shared_ptr<corvel::IPropertySet> m_pPortSettings;
  std::shared_ptr<corvel::IPropertySet> m_pDevicePortSettings;
  pellard::ustring m_strModemId;
  CConnectToModem_ModemModelPP m_modelPage;
  CConnectToModem_PortSettingsPP m_portSettingsPage;
};
