/*
 * Runs a two-page sheet that ends with an opened modem in the caller's pointer. DoModal loads the
 * settings and shows the pages, which work directly on the sheet's members: the model page writes
 * the id, the settings page edits the property sets. OnCommand takes over OK, builds and opens the
 * modem through OpenChosenModem, and closes the sheet only if that raised nothing.
 */
#include "corvelui/ModemManualSelection.h"

#include <qwl/waitcursor.h>

#include <pellard/exception.h>
#include <pellard/file.h>

#include "corvel/IDeviceDescription.h"
#include "corvel/IModemRegistry.h"
#include "corvelui/CorvelUIApp.h"
#include "corvelui/DetectResources.h"
#include "corvelui/Launchers.h"
#include "corvelui/ModemStep.h"

namespace {

constexpr wchar_t kModemManualSelectionSource[] = L"ConnectToModemManualPS";

qwl::UINT Caption() {
  CorvelUIModule();
  return IDS_MANUAL_MODEM_SELECTION;
}

}  // namespace

// The pages receive addresses of members, not their values. The property sets are still null here
// and are filled by DoModal, so the pages may read them only once they are initialised.
CConnectToModemManualPS::CConnectToModemManualPS(qwl::Window* pParent, const AuxConnectionInfo& /*info*/,
                                                 std::shared_ptr<corvel::IPort> port,
                                                 std::shared_ptr<corvel::IReceiver> receiver,
                                                 corvel::zqv::EDev receiverPort,
                                                 std::shared_ptr<corvel::IModem>* result)
    : CResizablePropertySheet(Caption(), pParent, 0, 0, nullptr),
      m_pPort(std::move(port)),
      m_pReceiver(std::move(receiver)),
      m_eDev(receiverPort),
      m_pResult(result),
      m_modelPage(&m_strModemId),
      m_portSettingsPage(&m_pPortSettings, &m_pDevicePortSettings) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
}

// Pages left from an earlier run are removed first, so that a second call does not add them twice.
// The settings must be loaded before the base DoModal, since the second page reads them through
// its pointers when it is initialised.
qwl::INT_PTR CConnectToModemManualPS::DoModal() {
  while (GetPageCount() != 0) RemovePage(0);
  AddPage(&m_modelPage);
  AddPage(&m_portSettingsPage);
  try {
    m_pPortSettings = m_pPort->GetProperties();
    // Without a receiver this set stays null, which tells the settings page to show the handheld
    // port's settings instead.
    if (m_pReceiver) m_pDevicePortSettings = corvel::IModemRegistry::CreateInstance()->CreatePortSettings(m_eDev);
    return CResizablePropertySheet::DoModal();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kModemManualSelectionSource, __LINE__);
    return qwl::IDCANCEL;
  }
}

qwl::BOOL CConnectToModemManualPS::OnCommand(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  if (qwl::LOWORD(wParam) != qwl::IDOK) return CResizablePropertySheet::OnCommand(wParam, lParam);
  qwl::CWaitCursor wait;
  // The model page empties the id whenever no row is chosen, so this also covers an OK that
  // arrives while the caption button is disabled.
  if (m_strModemId.empty()) {
    MessageBox(CorvelUIModule()->LoadString(IDS_CHOOSE_MODEM),
               pellard::CFile::GetModuleFileNameW(nullptr, pellard::MODULE_BASE_NAME), pellard::MB_ICONEXCLAMATION);
    return qwl::TRUE;
  }
  try {
    OpenChosenModem();
    EndDialog(qwl::IDOK);
  } catch (const pellard::CStdException& e) {
    // OpenChosenModem stores the modem before opening it, so a failed open leaves an object here
    // that must be closed and dropped; otherwise the caller would receive a modem that is not
    // open.
    if (*m_pResult) {
      try {
        (*m_pResult)->Close(false);
      } catch (const pellard::CStdException&) {
        // the open's own error is the one to tell
      }
      m_pResult->reset();
    }
    // A person who stopped the opening knows why: the sheet stays, for another choice.
    const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
    if (!win || win->GetErrorCode() != corvelui::kModemStepCancelled)
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kModemManualSelectionSource, __LINE__);
  }
  return qwl::TRUE;
}

void CConnectToModemManualPS::OpenChosenModem() {
  // The id is one of the registry's own, never the user's text.
  const auto identity = corvel::IPropertySet::CreateInstance(
      (L"Id=\"UID\",vt=VT_BSTR,Value=\"" + m_strModemId + L"\";").c_str());
  // Both sets go into the description; the second is null for a modem on the handheld port.
  const auto description = corvel::IDeviceDescription::CreateInstance(
      corvel::IDeviceDescription::CLASS_MODEM, identity, m_pPortSettings, m_pDevicePortSettings);
  *m_pResult = m_pReceiver ? corvel::IModem::CreateInstance(m_pReceiver, description)
                           : corvel::IModem::CreateInstance(m_pPort, description);
  // Up to a quarter minute on a radio whose module is silent: on a worker under a tip that offers
  // Cancel, the sheet painting meanwhile.
  const std::shared_ptr<corvel::IModem> modem = *m_pResult;
  // The step captures the local pointer by reference, which holds because RunModemStep does not
  // return before the step has ended.
  corvelui::RunModemStep(this, CorvelUIModule()->LoadString(IDS_CONNECTING_MODEM), *modem, [&] { modem->Open(); });
}

int run_ModemManualSelectionDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                                std::shared_ptr<corvel::IPort> port, std::shared_ptr<corvel::IReceiver> receiver,
                                corvel::zqv::EDev receiverPort, std::shared_ptr<corvel::IModem>& modem) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CConnectToModemManualPS sheet(pParent, info, std::move(port), std::move(receiver), receiverPort, &modem);
  // Gives 1 (IDOK) after a successful open and 2 (IDCANCEL) when the sheet is cancelled or the
  // settings cannot be read.
  return static_cast<int>(sheet.DoModal());
}
