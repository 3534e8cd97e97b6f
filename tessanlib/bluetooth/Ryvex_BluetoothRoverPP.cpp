#include "tessanlib/bluetooth/Ryvex_BluetoothRoverPP.h"

#include "corvel/IPortAddr.h"
#include "corvelui/Launchers.h"
#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/bluetooth/BluetoothInput.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/RyvexBluetoothLocator.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CBluetoothPortAddr;
using corvel::CZqvReceiverMate;
using corvel::zqv::RyvexClientMode::ERyvexClientMode;

constexpr wchar_t kRyvexBluetoothRoverPPSource[] = L"Ryvex_BluetoothRoverPP";
constexpr int kRyvexBluetoothRoverPPLineRead = 86;
constexpr int kRyvexBluetoothRoverPPLineWrite = 126;
constexpr int kLineSelect = 159;
// Listed only where the receiver's search can filter by name.
constexpr wchar_t kFilterPath[] = L"bt/inquiry/filter/substr";

const quilmet::CContextHelpRegistar kRyvexBluetoothRoverPPHelp(typeid(CRyvex_BluetoothRoverPP));

pellard::ustring ModeText(int value) {
  return corvel::zqv::CRyvexClientModeWrapper(static_cast<ERyvexClientMode>(value)).GetDisplayName();
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CRyvex_BluetoothRoverPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, int(IDC_ROVER_ENABLE), &CRyvex_BluetoothRoverPP::UpdateEnabling);
m.Control(qwl::BN_CLICKED, int(IDC_ROVER_BROWSE), &CRyvex_BluetoothRoverPP::OnSelectDevice);
m.Control(qwl::BN_CLICKED, int(IDC_ROVER_SHOW_PIN), &CRyvex_BluetoothRoverPP::OnShowPin);
QWL_END_MESSAGE_MAP()

CRyvex_BluetoothRoverPP::CRyvex_BluetoothRoverPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureBluetoothResources(), std::move(receiver)), IDD_BT_ROVER) {
  for (const qwl::UINT id : {IDC_ROVER_ENABLE, IDC_ROVER_GROUP, IDC_ROVER_ADDRESS, IDC_ROVER_PORT, IDC_ROVER_PIN,
                             IDC_ROVER_SHOW_PIN}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
  AddControl(int(IDC_ROVER_BROWSE), 1, 0, 0, 0);
}

void CRyvex_BluetoothRoverPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_ROVER_PORT), m_cbPort);
  qwl::DDX_Control(pDX, int(IDC_ROVER_PIN), m_edPin);
  qwl::DDX_Text(pDX, int(IDC_ROVER_ADDRESS), m_addressText);
  qwl::DDX_Text(pDX, int(IDC_ROVER_PIN), m_pin);
  qwl::DDV_MaxChars(pDX, m_pin, kBtPinLimit);
}

void CRyvex_BluetoothRoverPP::Read() {
  qwl::CWaitCursor wait;
  CZqvReceiverMate mate(m_pReceiver, 0, kMateFactor);
  m_enable = mate.GetBtClientEnable();
  m_clientAddress = mate.GetBtClientAddress();
  m_addressText = CBluetoothPortAddr::BluetoothAddr2Str(m_clientAddress);
  m_mode = mate.GetBtClientMode();
  m_filterable = mate.IsParameterPresent(kFilterPath);
  m_pin = mate.GetBtClientPincode();
}

qwl::BOOL CRyvex_BluetoothRoverPP::OnSetActive() {
  const qwl::BOOL shown = CTessanPropertyPage::OnSetActive();
  if (m_bLoaded || m_bFailed) return shown;
  try {
    Read();
  } catch (const pellard::CStdException& e) {
    m_bFailed = true;
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kRyvexBluetoothRoverPPSource, kRyvexBluetoothRoverPPLineRead);
    EndWindow(qwl::IDCANCEL);
    return shown;
  }
  CheckDlgButton(int(IDC_ROVER_ENABLE), m_enable ? 1 : 0);
  FillEnumCombo(m_cbPort, corvel::zqv::ReceiverEnumTraits<ERyvexClientMode>::Table(), &ModeText, m_mode);
  if (!m_filterable) {
    for (int i = 0; i < m_cbPort.GetCount(); ++i) {
      if (m_cbPort.GetItemData(i) != corvel::zqv::RyvexClientMode::SER) continue;
      const bool selected = m_cbPort.GetCurSel() == i;
      m_cbPort.DeleteString(i);
      if (selected) m_cbPort.SetCurSel(-1);
      break;
    }
  }
  UpdateEnabling();
  UpdateData(qwl::FALSE);
  m_bLoaded = true;
  return shown;
}

void CRyvex_BluetoothRoverPP::UpdateEnabling() {
  const bool on = IsDlgButtonChecked(int(IDC_ROVER_ENABLE)) != 0;
  for (const qwl::UINT id : {IDC_ROVER_ADDRESS, IDC_ROVER_BROWSE, IDC_ROVER_PORT, IDC_ROVER_PIN, IDC_ROVER_SHOW_PIN}) {
    if (qwl::Window* control = GetDlgItem(int(id))) control->EnableWindow(on);
  }
}

void CRyvex_BluetoothRoverPP::OnShowPin() {
  ShowPinAsBoxSays(*this, IDC_ROVER_SHOW_PIN, IDC_ROVER_PIN);
}

void CRyvex_BluetoothRoverPP::OnSelectDevice() {
  try {
    auto locator = std::make_shared<CRyvexBluetoothLocator>(m_pReceiver);
    // The dialog empties the address on Cancel; the page's own stays in m_clientAddress.
    PortAddrPtr address = CBluetoothPortAddr::CreateInstance(m_clientAddress, 0, L"", nullptr, 0, 0);
    if (run_SelectDeviceDlg(this, locator, address, true) != qwl::IDOK || !address) return;
    const std::uint64_t chosen = CBluetoothPortAddr::Str2BluetoothAddr(address->GetPhysicalName());
    UpdateData(qwl::TRUE);
    m_clientAddress = chosen;
    m_addressText = CBluetoothPortAddr::BluetoothAddr2Str(chosen);
    UpdateData(qwl::FALSE);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kRyvexBluetoothRoverPPSource, kLineSelect);
  }
}

void CRyvex_BluetoothRoverPP::OnOK() {
  if (m_bLoaded) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, kMateFactor);
      mate.SetBtClientAddress(m_clientAddress);
      mate.SetBtClientEnable(IsDlgButtonChecked(int(IDC_ROVER_ENABLE)) != 0);
      mate.SetBtClientMode(static_cast<ERyvexClientMode>(GetComboValue(m_cbPort)));
      mate.SetBtClientPincode(m_pin);
    } catch (const pellard::CStdException& e) {
      // The sheet closes as asked; what came after the failing value is not sent.
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kRyvexBluetoothRoverPPSource, kRyvexBluetoothRoverPPLineWrite);
    }
  }
  CTessanPropertyPage::OnOK();
}
