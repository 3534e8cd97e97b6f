#include "corvelui/ConnectToReceiverDlg.h"

#include <pellard/exception.h>
#include <pellard/variant.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DetectingReceiverDlg.h"
#include "corvelui/Launchers.h"

namespace {

const quilmet::CContextHelpRegistar kConnectToReceiverDlgHelp(typeid(CConnectToReceiverDlg));

constexpr wchar_t kConnectToReceiverDlgSource[] = L"ConnectToReceiverDlg";

// The "BaudRate" of a receiver port's settings; 0 when they do not hold one.
unsigned ReceiverPortBaudRate(const corvel::IDeviceDescription& description) {
  const auto settings = description.GetDevicePortSettings();
  pellard::Variant rate;
  if (!settings || settings->GetCount() == 0 || !settings->GetValueById(L"BaudRate", &rate)) return 0;
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, rate, 0)) return 0;
  return rate.ulVal();
}

}  // namespace

CConnectToReceiverDlg::CConnectToReceiverDlg(qwl::Window* pParent, AuxConnectionInfo& info,
                                             std::shared_ptr<corvel::IPort>& port,
                                             std::shared_ptr<corvel::IReceiver>& receiver)
    : CPassThroughConnectDlg(pParent, info, port, L"Receiver", kConnectToReceiverDlgSource, 0, &receiver, nullptr) {}

bool CConnectToReceiverDlg::ConnectDevice() {
  RestoreSerialSettings();
  DeviceDescriptionPtr description;
  if (run_DetectingReceiverDlg(this, *m_pInfo, *m_pPort, description) != qwl::IDOK || !description) return false;
  OpenReceiver(*m_pReceiver, description);
  StoreSerialSettings(description->GetPortSettings());
  if (!IsPassThroughTicked()) return true;

  const corvel::zqv::EDev rport = GetSelectedReceiverPort();
  DeviceDescriptionPtr secondary;
  if (run_DetectingReceiverDlg(this, *m_pInfo, *m_pReceiver, rport, secondary) != qwl::IDOK || !secondary)
    return false;
  // The first receiver's I/O thread must be gone before the second one starts on the same port.
  (*m_pReceiver)->Close();
  m_pReceiver->reset();
  OpenReceiver(*m_pReceiver, secondary);
  m_pInfo->eReceiverPort = rport;
  m_pInfo->nReceiverPortBaudRate = ReceiverPortBaudRate(*secondary);
  return true;
}

int run_ConnectToReceiverDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                             std::shared_ptr<corvel::IReceiver>& receiver) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CConnectToReceiverDlg dlg(pParent, info, port, receiver);
  return static_cast<int>(dlg.DoModal());
}
