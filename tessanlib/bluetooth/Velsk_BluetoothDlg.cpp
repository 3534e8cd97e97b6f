#include "tessanlib/bluetooth/Velsk_BluetoothDlg.h"

#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/bluetooth/BluetoothInput.h"
#include "tessanlib/bluetooth/BluetoothResources.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;

constexpr wchar_t kVelskBluetoothDlgSource[] = L"Velsk_BluetoothDlg";
constexpr int kVelskBluetoothDlgLineRead = 80;
constexpr int kVelskBluetoothDlgLineWrite = 123;

const quilmet::CContextHelpRegistar kVelskBluetoothDlgHelp(typeid(CVelsk_BluetoothDlg));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CVelsk_BluetoothDlg, CTessanDialog)
m.OnTimer(&CVelsk_BluetoothDlg::OnTimer);
m.Control(qwl::BN_CLICKED, int(IDC_BT_SHOW_PIN), &CVelsk_BluetoothDlg::OnShowPin);
QWL_END_MESSAGE_MAP()

CVelsk_BluetoothDlg::CVelsk_BluetoothDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsureBluetoothResources(), std::move(receiver)), IDD_BT_VELSK, IDD_BT_VELSK_WIDE, parent,
                    IDI_BLUETOOTH) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  for (const qwl::UINT id : {IDC_BT_PARAMS_GROUP, IDC_BT_NAME, IDC_BT_PIN, IDC_BT_SHOW_PIN, IDC_BT_ADDRESS,
                             IDC_BT_FW_VERSION}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
  if (pellard::IsWideScreen()) {
    AddControl(int(IDC_BT_MUX), 0, 0, 0.5, 0);
    AddControl(int(IDC_BT_POWER), 0.5, 0, 0.5, 0);
  } else {
    AddControl(int(IDC_BT_MUX), 0, 0, 1, 0);
    AddControl(int(IDC_BT_POWER), 0, 0, 1, 0);
  }
}

void CVelsk_BluetoothDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_BT_NAME), m_edName);
  qwl::DDX_Control(pDX, int(IDC_BT_PIN), m_edPin);
  qwl::DDX_Text(pDX, int(IDC_BT_NAME), m_name);
  qwl::DDV_MaxChars(pDX, m_name, kExtBtTextLimit);
  qwl::DDX_Text(pDX, int(IDC_BT_PIN), m_pin);
  qwl::DDV_MaxChars(pDX, m_pin, kExtBtTextLimit);
  qwl::DDX_Text(pDX, int(IDC_BT_ADDRESS), m_address);
  qwl::DDX_Text(pDX, int(IDC_BT_FW_VERSION), m_version);
  qwl::DDX_Check(pDX, int(IDC_BT_MUX), m_mux);
  qwl::DDX_Check(pDX, int(IDC_BT_POWER), m_power);
}

qwl::BOOL CVelsk_BluetoothDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    m_name = mate.GetExtBtName();
    m_pin = mate.GetExtBtPincode();
    m_address = mate.GetExtBtAddress();
    m_version = mate.GetExtBtMainVersion();
    m_mux = mate.GetExtBtMux();
    m_power = mate.GetExtBtPower();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kVelskBluetoothDlgSource, kVelskBluetoothDlgLineRead);
    EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CVelsk_BluetoothDlg::OnShowPin() {
  ShowPinAsBoxSays(*this, IDC_BT_SHOW_PIN, IDC_BT_PIN);
}

void CVelsk_BluetoothDlg::Fail(const pellard::CStdException& e, int line) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kVelskBluetoothDlgSource, line);
  EndDialog(qwl::IDCANCEL);
}

void CVelsk_BluetoothDlg::OnOK() {
  if (m_powerPending) return;
  if (!UpdateData(qwl::TRUE)) return;
  if (!CheckNameAndPin(*this, m_name, IDC_BT_NAME, m_pin, IDC_BT_PIN, false)) return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    mate.SetExtBtName(m_name);
    mate.SetExtBtPincode(m_pin);
    mate.SetExtBtMux(m_mux != 0);
    mate.ResetExtBluetooth();
  } catch (const pellard::CStdException& e) {
    Fail(e, kVelskBluetoothDlgLineWrite);
    return;
  }
  // The module takes the power switch only once it is back from its reset.
  m_powerPending = true;
  EnableWindow(qwl::FALSE);
  SetTimer(kPowerTimer, kExtBtResetGapMs);
}

void CVelsk_BluetoothDlg::OnTimer(std::uintptr_t id) {
  if (id != kPowerTimer || !m_powerPending) return;
  KillTimer(kPowerTimer);
  m_powerPending = false;
  EnableWindow(qwl::TRUE);
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    mate.SetExtBtPower(m_power != 0);
  } catch (const pellard::CStdException& e) {
    Fail(e, kVelskBluetoothDlgLineWrite);
    return;
  }
  EndDialog(qwl::IDOK);
}

void CVelsk_BluetoothDlg::OnCancel() {
  // The module is resetting: its power switch is still to come, as the user asked for it.
  if (m_powerPending) return;
  CTessanDialog::OnCancel();
}
