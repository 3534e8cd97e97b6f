/*
 * Shows one property set in a list, chosen between two that the sheet owns. The constructor only
 * stores the addresses of the sheet's pointers; OnInitDialog follows them, by which time the
 * sheet's DoModal has filled them.
 */
#include "corvelui/ModemPortSettingsPage.h"

#include <pellard/exception.h>

#include "corvelui/DetectResources.h"

namespace {
const quilmet::CContextHelpRegistar kModemPortSettingsPageHelp(typeid(CConnectToModem_PortSettingsPP));
}  // namespace

CConnectToModem_PortSettingsPP::CConnectToModem_PortSettingsPP(
    std::shared_ptr<corvel::IPropertySet>* portSettings, std::shared_ptr<corvel::IPropertySet>* devicePortSettings)
    : CResizablePropertyPage(IDD_MODEM_PORT_SETTINGS),
      m_pPortSettings(portSettings),
      m_pDevicePortSettings(devicePortSettings) {
  // The list makes its own widget, so no stand-in control object runs it first.
  BindControl(IDC_MODEM_PORT_SETTINGS, m_list);
  AddControl(IDC_MODEM_PORT_SETTINGS, 0, 0, 1, 1);
}

void CConnectToModem_PortSettingsPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MODEM_PORT_SETTINGS, m_list);
}

qwl::BOOL CConnectToModem_PortSettingsPP::OnInitDialog() {
  CResizablePropertyPage::OnInitDialog();
  try {
    // The receiver port's set wins when there is one. The list is handed the sheet's own set, the
    // same one that later goes into the modem's description.
    m_list.CreatePropertyList(*m_pDevicePortSettings ? *m_pDevicePortSettings : *m_pPortSettings);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, L"ConnectToModem_PortSettingsPP", __LINE__);
    // Without its settings the modem cannot be set up as the user wants, so the whole sheet ends
    // rather than this page alone.
    GetPSheet().EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}
