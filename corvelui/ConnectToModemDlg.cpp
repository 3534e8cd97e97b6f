#include "corvelui/ConnectToModemDlg.h"

#include <qwl/uiwait.h>
#include <qwl/waitcursor.h>

#include <pellard/event.h>
#include <pellard/exception.h>
#include <pellard/variant.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DetectResources.h"
#include "corvelui/Launchers.h"
#include "corvelui/ModemStep.h"

namespace {

const quilmet::CContextHelpRegistar kConnectToModemDlgHelp(typeid(CConnectToModemDlg));

constexpr wchar_t kConnectToModemDlgSource[] = L"ConnectToModemDlg";

bool IsSlowModem(const corvel::IDeviceDescription& description) {
  const auto info = description.GetDeviceInfo();
  const auto uid = info ? info->GetItemById(L"UID") : nullptr;
  return uid && uid->GetValueText(pellard::LCID_EN_US) == CConnectToModemDlg::kSlowModemId;
}

}  // namespace

CConnectToModemDlg::CConnectToModemDlg(qwl::Window* pParent, AuxConnectionInfo& info,
                                       std::shared_ptr<corvel::IPort>& port,
                                       std::shared_ptr<corvel::IReceiver>& receiver,
                                       std::shared_ptr<corvel::IModem>& modem)
    : CPassThroughConnectDlg(pParent, info, port, L"Modem", kConnectToModemDlgSource, IDS_INTERNAL_MODEM, &receiver, &modem) {}

bool CConnectToModemDlg::ConnectDevice() {
  RestoreSerialSettings();
  return IsPassThroughTicked() ? ConnectInternal() : ConnectExternal();
}

bool CConnectToModemDlg::ConnectInternal() {
  DeviceDescriptionPtr description;
  if (run_DetectingReceiverDlg(this, *m_pInfo, *m_pPort, description) != qwl::IDOK || !description) return false;
  OpenReceiver(*m_pReceiver, description);
  StoreSerialSettings(description->GetPortSettings());
  const corvel::zqv::EDev rport = GetSelectedReceiverPort();
  if (!m_pInfo->bModemAutodetect) {
    if (run_ModemManualSelectionDlg(this, *m_pInfo, *m_pPort, *m_pReceiver, rport, *m_pModem) != qwl::IDOK)
      return false;
    StoreModemPortSettings();
    return true;
  }
  DeviceDescriptionPtr modem;
  if (run_DetectingIntModemDlg(this, *m_pInfo, *m_pReceiver, rport, nullptr, modem) != qwl::IDOK || !modem)
    return false;
  Repaint();
  *m_pModem = corvel::IModem::CreateInstance(*m_pReceiver, modem);
  OpenModem();
  m_pInfo->eReceiverPort = rport;
  return true;
}

bool CConnectToModemDlg::ConnectExternal() {
  DeviceDescriptionPtr description;
  if (!m_pInfo->bModemAutodetect) {
    const int result =
        run_ModemManualSelectionDlg(this, *m_pInfo, *m_pPort, *m_pReceiver, GetSelectedReceiverPort(), *m_pModem);
    Repaint();
    if (result != qwl::IDOK) return false;
    StoreModemPortSettings();
    return true;
  }
  if (run_DetectingExtModemDlg(this, *m_pInfo, *m_pPort, nullptr, description) != qwl::IDOK || !description) {
    Repaint();
    return false;
  }
  Repaint();
  qwl::CWaitCursor wait;
  if (IsSlowModem(*description)) {
    // The window keeps painting through the pause; nothing else reaches it meanwhile.
    pellard::CEvent never;
    qwl::UiWait::WaitFor(qwl::UiWait::Mode::PaintOnly, never, kSlowModemPauseMs, this);
  }
  *m_pModem = corvel::IModem::CreateInstance(*m_pPort, description);
  OpenModem();
  StoreSerialSettings(description->GetPortSettings());
  return true;
}

void CConnectToModemDlg::OpenModem() {
  // Up to a quarter minute on a radio whose module is silent: on a worker under a tip that offers
  // Cancel, the dialog painting meanwhile. A cancel ends the connect quietly (1223).
  const std::shared_ptr<corvel::IModem> modem = *m_pModem;
  corvelui::RunModemStep(this, CorvelUIModule()->LoadString(IDS_CONNECTING_MODEM), *modem, [&] { modem->Open(); });
}

void CConnectToModemDlg::StoreModemPortSettings() {
  if (!IsSerialAddress() || !*m_pModem) return;
  if (const auto port = (*m_pModem)->GetPort()) StoreSerialSettings(port->GetSettings());
}

int run_ConnectToModemDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                          std::shared_ptr<corvel::IReceiver>& receiver, std::shared_ptr<corvel::IModem>& modem) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CConnectToModemDlg dlg(pParent, info, port, receiver, modem);
  return static_cast<int>(dlg.DoModal());
}
