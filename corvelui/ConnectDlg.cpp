#include "corvelui/ConnectDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/resources.h>
#include <qwl/screen.h>
#include <qwl/tipdlg.h>

#include <pellard/exception.h>
#include <pellard/net.h>
#include <pellard/thread.h>
#include <pellard/translator.h>

#include "corvel/IPortLocator.h"
#include "corvelui/ConnectAttempt.h"
#include "corvelui/CorvelUIApp.h"
#include "corvelui/CorvelUIResources.h"
#include "corvelui/Launchers.h"

namespace {

using corvel::IPortAddr;

const quilmet::CContextHelpRegistar kConnectDlgHelp(typeid(CConnectDlg));

constexpr wchar_t kConnectDlgSource[] = L"ConnectDlg";

// The transports offered, in list order; Bluetooth ones only where a locator finds an adapter.
struct ConnectDlgTransportRow {
  IPortAddr::EPortType type;
  unsigned textId;
  bool (*listed)(bool bluetooth, bool bluetoothSmart);
};
constexpr ConnectDlgTransportRow kConnectDlgTransports[] = {
    {IPortAddr::Serial, IDS_SERIAL_PORT, [](bool, bool) { return true; }},
    {IPortAddr::Bluetooth, IDS_BLUETOOTH, [](bool bt, bool) { return bt; }},
    {IPortAddr::BluetoothSmart, IDS_BLUETOOTH_LE, [](bool, bool ble) { return ble; }},
    {IPortAddr::TCP, IDS_NETWORK_TCP, [](bool, bool) { return true; }},
    {IPortAddr::UDP, IDS_NETWORK_UDP, [](bool, bool) { return true; }},
};

// Layout factors (move x, move y, grow x, grow y) for the portrait and the wide template.
struct ConnectDlgLayoutRow {
  int id;
  double portrait[4];
  double wide[4];
};
constexpr ConnectDlgLayoutRow kConnectDlgLayout[] = {
    {IDC_CONNECT_USING, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_TRANSPORT, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_ADDRESS_GROUP, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_ADDRESS, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_BROWSE, {1, 0, 0, 0}, {1, 0, 0, 0}},
    {IDC_SECONDARY_RECEIVER, {0, 0, 1, 0}, {0, 0, 0.5, 0}},
    {IDC_RECEIVER_PORT_GROUP, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {IDC_RECEIVER_PORT, {0, 0, 1, 0}, {0.5, 0, 0.5, 0}},
    {IDC_CONNECT, {0.5, 1, 0, 0}, {0.5, 1, 0, 0}},
};

pellard::ustring ConnectDlgLoadText(unsigned id) { return CorvelUIModule()->LoadString(id); }

bool LocatorAvailable(int transport) {
  try {
    const auto locator = corvel::IPortLocator::CreateInstance(transport, 1);
    return locator && locator->IsAvailable();
  } catch (const pellard::CStdException&) {
    return false;
  }
}

bool IsWinError(const pellard::CStdException& e, std::uint32_t code) {
  const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
  return win && win->GetErrorCode() == code;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CConnectDlg, quilmet::CResizableDialog)
m.Control(qwl::CBN_SELCHANGE, IDC_TRANSPORT, &CConnectDlg::OnTransportChanged);
m.Control(qwl::BN_CLICKED, IDC_BROWSE, &CConnectDlg::OnBrowse);
m.Control(qwl::EN_CHANGE, IDC_ADDRESS, &CConnectDlg::OnAddressEdited);
m.Control(qwl::BN_CLICKED, IDC_CONNECT, &CConnectDlg::OnConnect);
m.Control(qwl::BN_CLICKED, IDC_SECONDARY_RECEIVER, &CConnectDlg::OnTTRCheck);
QWL_END_MESSAGE_MAP()

CConnectDlg::CConnectDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                         const pellard::ustring& context)
    : CResizableDialog(IDD_CONNECT_PORTRAIT, IDD_CONNECT_WIDE, pParent, IDI_CONNECT, CorvelUIModule()),
      m_pInfo(&info),
      m_pPort(&port),
      m_strContext(context) {
  const bool wide = pellard::IsWideScreen();
  for (const auto& row : kConnectDlgLayout) {
    const double* f = wide ? row.wide : row.portrait;
    AddControl(row.id, f[0], f[1], f[2], f[3]);
  }
  m_pInfo->eReceiverPort = static_cast<corvel::zqv::EDev>(0);
  g_LiveConnectDlgs.Insert(this);
}

CConnectDlg::~CConnectDlg() { g_LiveConnectDlgs.Erase(this); }

CPortRegistry* CConnectDlg::GetPortRegistry() {
  auto found = g_PortRegistries.find(m_strContext);
  if (found == g_PortRegistries.end()) {
    found = g_PortRegistries.emplace(m_strContext, CPortRegistry(m_strContext.c_str())).first;
  }
  return &found->second;
}

void CConnectDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_ADDRESS, m_strAddress);
  qwl::DDX_Text(pDX, IDC_ADDRESS_GROUP, m_strAddressLabel);
  qwl::DDX_Control(pDX, IDC_BROWSE, m_btBrowse);
  qwl::DDX_Control(pDX, IDC_SECONDARY_RECEIVER, m_chkTTR);
  qwl::DDX_Control(pDX, IDC_RECEIVER_PORT, m_cbReceiverPort);
  qwl::DDX_Control(pDX, IDC_CONNECT, m_btConnect);
  qwl::DDX_Control(pDX, IDC_RECEIVER_PORT_GROUP, m_stReceiverPortGroup);
  qwl::DDX_Control(pDX, IDC_TRANSPORT, m_cbTransport);
}

qwl::BOOL CConnectDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  UpdateWindow();

  m_bBluetoothAvailable = LocatorAvailable(IPortAddr::Bluetooth);
  m_bBluetoothSmartAvailable = LocatorAvailable(IPortAddr::BluetoothSmart);

  CPortRegistry* registry = GetPortRegistry();
  m_items.clear();
  for (const auto& row : kConnectDlgTransports) {
    if (row.listed(m_bBluetoothAvailable, m_bBluetoothSmartAvailable))
      m_items.push_back({row.type, ConnectDlgLoadText(row.textId)});
  }
  // A transport this handheld cannot offer must not come back as the context's choice.
  if ((!m_bBluetoothAvailable && registry->GetTransport() == IPortAddr::Bluetooth) ||
      (!m_bBluetoothSmartAvailable && registry->GetTransport() == IPortAddr::BluetoothSmart)) {
    registry->SetTransport(IPortAddr::Serial);
  }
  m_cbTransport.ResetContent();
  for (const auto& item : m_items) {
    const int index = m_cbTransport.AddString(item.text);
    m_cbTransport.SetItemData(index, static_cast<std::uintptr_t>(item.value));
  }
  m_cbTransport.SetCurSel(0);

  UpdateAddress();
  UpdateData(qwl::FALSE);

  if (m_pInfo->bAutoConnect) {
    PostMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_CONNECT, qwl::BN_CLICKED),
                reinterpret_cast<qwl::LPARAM>(m_btConnect.m_hWnd));
  }
  return qwl::TRUE;
}

pellard::ustring CConnectDlg::DescribeAddress(const IPortAddr& addr, pellard::ustring& label) {
  const pellard::ustring physical = addr.GetPhysicalName();
  const pellard::ustring friendly = addr.GetFriendlyName();
  const auto withFriendly = [&](const pellard::ustring& base) {
    return friendly.empty() ? base : pellard::ustring::format(L"%ls (%ls)", friendly.c_str(), base.c_str());
  };
  switch (addr.GetType()) {
    case IPortAddr::Serial:
      label = ConnectDlgLoadText(IDS_PORT_NAME);
      if (friendly.empty()) return physical;
      if (std::wstring_view(friendly).find(L"COM") != std::wstring_view::npos) return friendly;
      return withFriendly(physical);
    case IPortAddr::USB:
      label = ConnectDlgLoadText(IDS_DEVICE_NAME);
      return friendly.empty() ? physical : friendly;
    case IPortAddr::Bluetooth:
    case IPortAddr::BluetoothSmart:
      label = ConnectDlgLoadText(IDS_DEVICE_NAME);
      return withFriendly(physical);
    case IPortAddr::TCP:
    case IPortAddr::UDP: {
      label = ConnectDlgLoadText(IDS_DEVICE_NAME);
      pellard::SOCKET_ADDRESS_EX parsed;
      const bool v6 = parsed.StringToAddress(physical) && parsed.family == pellard::ADDRESS_FAMILY_IPV6;
      const pellard::ustring service = addr.GetService();
      return withFriendly(pellard::ustring::format(v6 ? L"[%ls]:%ls" : L"%ls:%ls", physical.c_str(), service.c_str()));
    }
    default:
      label.clear();
      return {};
  }
}

void CConnectDlg::UpdateAddress() {
  const IPortAddr::EPortType transport = GetPortRegistry()->RegGetPortAddr(m_pAddr);
  pellard::ustring label, text;
  if (m_pAddr) {
    text = DescribeAddress(*m_pAddr, label);
  } else {
    label = ConnectDlgLoadText(transport == IPortAddr::Serial ? IDS_PORT_NAME : IDS_DEVICE_NAME);
  }
  for (int i = 0; i < m_cbTransport.GetCount(); ++i) {
    if (static_cast<int>(m_cbTransport.GetItemData(i)) == transport) {
      m_cbTransport.SetCurSel(i);
      break;
    }
  }
  m_strAddressLabel = label;
  if (!m_pAddr) {
    m_strAddress = pellard::ustring::format(L"<%ls>", ConnectDlgLoadText(IDS_NONE).c_str());
  } else {
    m_strAddress = text;
  }
  m_strShown = m_strAddress;
  // Only a serial device is named by a path a person can type; the other transports are chosen
  // from their lists.
  if (qwl::Window* field = GetDlgItem(IDC_ADDRESS))
    field->SendMessage(qwl::EM_SETREADONLY, transport == IPortAddr::Serial ? qwl::FALSE : qwl::TRUE, 0);
  UpdateData(qwl::FALSE);
  m_btConnect.EnableWindow(m_pAddr ? qwl::TRUE : qwl::FALSE);
}

namespace {

std::wstring_view TrimmedAddress(std::wstring_view text) {
  constexpr std::wstring_view kBlank = L" \t";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::wstring_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

bool CConnectDlg::TypedSerialTransport() {
  const int selected = m_cbTransport.GetCurSel();
  return (selected < 0 ? IPortAddr::Serial : static_cast<int>(m_cbTransport.GetItemData(selected))) == IPortAddr::Serial;
}

void CConnectDlg::OnAddressEdited() {
  if (!TypedSerialTransport()) return;
  const pellard::ustring text = GetDlgItemText(IDC_ADDRESS);
  const bool typed = text != m_strShown && !TrimmedAddress(text).empty();
  m_btConnect.EnableWindow(m_pAddr || typed ? qwl::TRUE : qwl::FALSE);
}

void CConnectDlg::TakeTypedAddress() {
  if (!TypedSerialTransport()) return;
  const pellard::ustring text = GetDlgItemText(IDC_ADDRESS);
  const std::wstring_view path = TrimmedAddress(text);
  if (text == m_strShown || path.empty()) return;
  auto addr = IPortAddr::CreateInstance_Serial(path);
  if (!addr) return;
  GetPortRegistry()->SetTransport(IPortAddr::Serial);
  GetPortRegistry()->RegWritePortAddr(addr);
  UpdateAddress();
}

void CConnectDlg::OnTransportChanged() {
  UpdateData(qwl::TRUE);
  const int selected = m_cbTransport.GetCurSel();
  const auto transport = selected < 0 ? IPortAddr::Serial : static_cast<IPortAddr::EPortType>(m_cbTransport.GetItemData(selected));
  GetPortRegistry()->SetTransport(transport);
  UpdateAddress();
}

void CConnectDlg::OnTTRCheck() { m_cbReceiverPort.EnableWindow(m_chkTTR.GetCheck() == qwl::BST_CHECKED); }

void CConnectDlg::OnBrowse() {
  const int selected = m_cbTransport.GetCurSel();
  const int transport = selected < 0 ? IPortAddr::Serial : static_cast<int>(m_cbTransport.GetItemData(selected));
  // The lists take the shown device as their current choice; it is replaced only by a pick.
  std::shared_ptr<const IPortAddr> addr = m_pAddr;
  int result = qwl::IDCANCEL;
  switch (transport) {
    case IPortAddr::TCP:
    case IPortAddr::UDP:
      result = run_SelectNetworkDeviceDlg(this, *m_pInfo, addr, static_cast<IPortAddr::EPortType>(transport));
      break;
    case IPortAddr::Bluetooth:
      result = run_SelectBluetoothDeviceDlg(this, addr);
      break;
    default:
      try {
        result = run_SelectDeviceDlg(this, corvel::IPortLocator::CreateInstance(transport, 1), addr, false);
      } catch (const pellard::CStdException& e) {
        e.ReportError(m_hWnd, pellard::MB_ICONERROR, kConnectDlgSource, __LINE__);
        return;
      }
      break;
  }
  if (result != qwl::IDOK || !addr) return;
  GetPortRegistry()->RegWritePortAddr(addr);
  UpdateAddress();
}

bool CConnectDlg::CallPreOpenPort() {
  return m_pInfo->pfnPreOpenPort ? m_pInfo->pfnPreOpenPort(m_pAddr) : true;
}

bool CConnectDlg::CallPostClosePort() {
  return m_pInfo->pfnPostClosePort ? m_pInfo->pfnPostClosePort(m_pAddr) : true;
}

void CConnectDlg::OnAttemptFailed(const pellard::CStdException& error, int line) {
  m_pPort->reset();
  CallPostClosePort();
  if (!IsWinError(error, 1223)) error.ReportError(m_hWnd, pellard::MB_ICONERROR, kConnectDlgSource, line);
}

bool CConnectDlg::Connect() {
  TakeTypedAddress();
  if (!m_pAddr) return false;
  try {
    *m_pPort = corvel::IPort::CreateInstance(m_pAddr, 1);
    if (!*m_pPort) THROW_WIN(kConnectDlgSource, 20);
    if (!CallPreOpenPort()) {
      m_pPort->reset();
      return false;
    }
    m_pAttempt = std::make_shared<CConnectAttempt>(*m_pPort);
    std::uint32_t exitCode = 0;
    {
      pellard::CTipDlg tip(this, pellard::CTranslatorInstance::Ref().Xlate(L"Establishing connection..."), false,
                           nullptr, &CConnectAttempt::OpenPortThread,
                           new std::shared_ptr<CConnectAttempt>(m_pAttempt), 0);
      exitCode = tip.GetExitCodeThread();
    }
    if (exitCode == 1) {
      if (const auto error = m_pAttempt->GetError()) {
        m_pPort->reset();
        error->Throw();
      }
      return true;
    }
    // The open still runs: leave it to a closer of its own, which ends it; whatever it finds
    // later belongs to an attempt nobody waits for.
    m_pAttempt->Abandon();
    pellard::CThread closer;
    closer.Start([attempt = m_pAttempt] { return CConnectAttempt::ClosePort(attempt); });
    closer.Release();
    m_pAttempt.reset();
    m_pPort->reset();
    return false;
  } catch (const pellard::CStdException& e) {
    OnAttemptFailed(e, __LINE__);
    return false;
  }
}

void CConnectDlg::OnConnect() {
  try {
    if (Connect()) EndDialog(qwl::IDOK);
  } catch (const pellard::CStdException& e) {
    OnAttemptFailed(e, __LINE__);
  }
}

void ReleasePortRegistries() { g_PortRegistries.clear(); }

int run_ConnectDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CConnectDlg dlg(pParent, info, port, L"Terminal");
  return static_cast<int>(dlg.DoModal());
}
