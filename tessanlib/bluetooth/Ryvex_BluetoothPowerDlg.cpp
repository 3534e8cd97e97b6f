#include "tessanlib/bluetooth/Ryvex_BluetoothPowerDlg.h"

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/BluetoothResources.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;

constexpr wchar_t kRyvexBluetoothPowerDlgSource[] = L"Ryvex_BluetoothPowerDlg";
constexpr int kRyvexBluetoothPowerDlgLineRead = 60;
constexpr int kRyvexBluetoothPowerDlgLineWrite = 81;

}  // namespace

CRyvex_BluetoothPowerDlg::CRyvex_BluetoothPowerDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureBluetoothResources(), std::move(receiver)), IDD_BT_POWER, parent, IDI_BLUETOOTH) {
  m_dwFlags |= 0x1 | 0x4;  // 0x4: OK in the caption bar
  for (const qwl::UINT id : {IDC_MAX_POWER_LABEL, IDC_MAX_POWER, IDC_DEF_POWER_LABEL, IDC_DEF_POWER, IDC_POWER_NOTE}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
}

void CRyvex_BluetoothPowerDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_MAX_POWER), m_edMax);
  qwl::DDX_Control(pDX, int(IDC_DEF_POWER), m_edDef);
  qwl::DDX_Text(pDX, int(IDC_MAX_POWER), m_maxPower);
  qwl::DDV_MinMaxInt(pDX, m_maxPower, kMinTxPower, kMaxTxPower);
  qwl::DDX_Text(pDX, int(IDC_DEF_POWER), m_defPower);
  qwl::DDV_MinMaxInt(pDX, m_defPower, kMinTxPower, kMaxTxPower);
}

qwl::BOOL CRyvex_BluetoothPowerDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    m_readable = mate.GetBtDeviceTxPower(m_maxPower, m_defPower);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kRyvexBluetoothPowerDlgSource, kRyvexBluetoothPowerDlgLineRead);
    EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  UpdateData(qwl::FALSE);
  if (!m_readable) {
    m_edMax.EnableWindow(qwl::FALSE);
    m_edDef.EnableWindow(qwl::FALSE);
    GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, qwl::FALSE);
    SetDlgItemText(int(IDC_POWER_NOTE), g_TessanLibApp.XLoadString(IDS_POWER_UNREADABLE));
  }
  return qwl::TRUE;
}

void CRyvex_BluetoothPowerDlg::OnOK() {
  if (!m_readable) return;  // also the Enter key: there is nothing read to change
  if (!UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    mate.SetBtTxPower(m_maxPower, m_defPower);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kRyvexBluetoothPowerDlgSource, kRyvexBluetoothPowerDlgLineWrite);
    return;
  }
  EndDialog(qwl::IDOK);
}
