#include "corvelui/PassThroughConnectDlg.h"

#include <pellard/exception.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/CorvelUIResources.h"

namespace {

constexpr corvel::zqv::EDev kReceiverPorts[] = {corvel::zqv::DEV_SER_A, corvel::zqv::DEV_SER_B,
                                                corvel::zqv::DEV_SER_C, corvel::zqv::DEV_SER_D,
                                                corvel::zqv::DEV_MODEM_A};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CPassThroughConnectDlg, CConnectDlg)
m.Message(qwl::WM_DESTROY, &CPassThroughConnectDlg::OnDestroy);
m.Control(qwl::CBN_SELCHANGE, IDC_TRANSPORT, &CPassThroughConnectDlg::OnTransportChanged);
QWL_END_MESSAGE_MAP()

CPassThroughConnectDlg::CPassThroughConnectDlg(qwl::Window* pParent, AuxConnectionInfo& info,
                                               std::shared_ptr<corvel::IPort>& port, const pellard::ustring& context,
                                               const wchar_t* source, unsigned checkTextId,
                                               std::shared_ptr<corvel::IReceiver>* receiver,
                                               std::shared_ptr<corvel::IModem>* modem)
    : CConnectDlg(pParent, info, port, context),
      m_pReceiver(receiver),
      m_pModem(modem),
      m_source(source),
      m_nCheckTextId(checkTextId) {}

void CPassThroughConnectDlg::OnConnect() {
  if (!Connect()) return;
  try {
    if (ConnectDevice()) {
      EndDialog(qwl::IDOK);
      return;
    }
    Abandon();
  } catch (const pellard::CStdException& e) {
    Abandon();
    const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
    if (!win || win->GetErrorCode() != 1223) e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_source, __LINE__);
  }
}

qwl::BOOL CPassThroughConnectDlg::OnInitDialog() {
  CConnectDlg::OnInitDialog();
  if (m_nCheckTextId != 0) m_chkTTR.SetWindowText(CorvelUIModule()->LoadString(m_nCheckTextId));
  CPortRegistry* registry = GetPortRegistry();
  m_chkTTR.SetCheck(registry->IsTTREnabled() ? qwl::BST_CHECKED : qwl::BST_UNCHECKED);
  FillReceiverPortCombo(registry->GetTTRPort());
  OnTTRCheck();
  OnTransportChanged();
  return qwl::TRUE;
}

void CPassThroughConnectDlg::FillReceiverPortCombo(corvel::zqv::EDev selected) {
  m_cbReceiverPort.ResetContent();
  int selectedIndex = 0;
  for (const auto port : kReceiverPorts) {
    const int index = m_cbReceiverPort.AddString(corvel::zqv::DevToName(port));
    m_cbReceiverPort.SetItemData(index, static_cast<std::uintptr_t>(port));
    if (port == selected) selectedIndex = index;
  }
  m_cbReceiverPort.SetCurSel(selectedIndex);
}

void CPassThroughConnectDlg::OnTransportChanged() {
  m_stReceiverPortGroup.ShowWindow(qwl::SW_SHOW);
  m_chkTTR.ShowWindow(qwl::SW_SHOW);
  m_cbReceiverPort.ShowWindow(qwl::SW_SHOW);
  CConnectDlg::OnTransportChanged();
}

void CPassThroughConnectDlg::OnDestroy() {
  CPortRegistry* registry = GetPortRegistry();
  registry->EnableTTR(IsPassThroughTicked());
  registry->SetTTRPort(GetSelectedReceiverPort());
  CResizableDialog::OnDestroy();
}

corvel::zqv::EDev CPassThroughConnectDlg::GetSelectedReceiverPort() const {
  const int selected = m_cbReceiverPort.GetCurSel();
  return selected < 0 ? corvel::zqv::DEV_NULL : static_cast<corvel::zqv::EDev>(m_cbReceiverPort.GetItemData(selected));
}

void CPassThroughConnectDlg::Repaint() {
  Invalidate(qwl::TRUE);
  UpdateWindow();
}

bool CPassThroughConnectDlg::IsPassThroughTicked() const { return m_chkTTR.GetCheck() == qwl::BST_CHECKED; }

bool CPassThroughConnectDlg::IsSerialAddress() const {
  return m_pAddr && m_pAddr->GetType() == corvel::IPortAddr::Serial;
}

void CPassThroughConnectDlg::RestoreSerialSettings() {
  if (!IsSerialAddress()) return;
  auto settings = (*m_pPort)->GetSettings();
  if (!settings || settings->GetCount() == 0) return;
  GetPortRegistry()->RegGetSerialPortSettings(m_pAddr, settings);
  (*m_pPort)->SetSettings(settings);
}

void CPassThroughConnectDlg::StoreSerialSettings(const std::shared_ptr<corvel::IPropertySet>& settings) {
  if (IsSerialAddress()) GetPortRegistry()->RegWriteSerialPortSettings(m_pAddr, settings);
}

void CPassThroughConnectDlg::OpenReceiver(std::shared_ptr<corvel::IReceiver>& out,
                                          const std::shared_ptr<const corvel::IDeviceDescription>& description) {
  Repaint();
  out = corvel::IReceiver::CreateInstance(*m_pPort);
  out->Open(description, m_pInfo->InitParameters);
}

void CPassThroughConnectDlg::Abandon() {
  if (m_pModem) m_pModem->reset();
  if (m_pReceiver && *m_pReceiver) {
    (*m_pReceiver)->Close();
    m_pReceiver->reset();
  }
  if (*m_pPort) {
    (*m_pPort)->Close();
    m_pPort->reset();
  }
  CallPostClosePort();
}
