#include "corvelui/ConnectPyreloDlg.h"

#include <pellard/exception.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/Launchers.h"

namespace {

const quilmet::CContextHelpRegistar kConnectPyreloDlgHelp(typeid(CConnectPyreloDlg));

constexpr wchar_t kConnectPyreloDlgSource[] = L"ConnectPyreloDlg";

}  // namespace

CConnectPyreloDlg::CConnectPyreloDlg(qwl::Window* pParent, AuxConnectionInfo& info,
                                     std::shared_ptr<corvel::IPort>& port, std::shared_ptr<corvel::IReceiver>& receiver)
    : CPassThroughConnectDlg(pParent, info, port, L"Pyrelo", kConnectPyreloDlgSource, 0, &receiver, nullptr) {}

bool CConnectPyreloDlg::ConnectDevice() {
  if (!IsPassThroughTicked()) return true;
  RestoreSerialSettings();
  DeviceDescriptionPtr description;
  if (run_DetectingReceiverDlg(this, *m_pInfo, *m_pPort, description) != qwl::IDOK) return false;
  if (!description) return true;
  OpenReceiver(*m_pReceiver, description);
  m_pInfo->eReceiverPort = GetSelectedReceiverPort();
  StoreSerialSettings(description->GetPortSettings());
  return true;
}

int run_ConnectPyreloDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                         std::shared_ptr<corvel::IReceiver>& receiver) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CConnectPyreloDlg dlg(pParent, info, port, receiver);
  return static_cast<int>(dlg.DoModal());
}
