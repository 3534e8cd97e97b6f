#include "tessanlib/bluetooth/Linux_BluetoothGeneralPP.h"

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/bluetooth/BluetoothResources.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;
using corvel::zqv::LocalBluetoothMode::BCSP;
using corvel::zqv::LocalBluetoothMode::NONE;

constexpr wchar_t kLinuxBluetoothGeneralPPSource[] = L"Linux_BluetoothGeneralPP";
constexpr int kLinuxBluetoothGeneralPPLineRead = 98;
constexpr int kLinuxBluetoothGeneralPPLineWrite = 161;

const quilmet::CContextHelpRegistar kLinuxBluetoothGeneralPPHelp(typeid(CLinux_BluetoothGeneralPP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CLinux_BluetoothGeneralPP, CBluetoothModulePage)
m.Control(qwl::BN_CLICKED, int(IDC_BT_ENABLE), &CLinux_BluetoothGeneralPP::UpdateEnabling);
QWL_END_MESSAGE_MAP()

CLinux_BluetoothGeneralPP::CLinux_BluetoothGeneralPP(ReceiverPtr receiver)
    : CBluetoothModulePage(std::move(receiver), IDD_BT_LINUX, false, kLinuxBluetoothGeneralPPSource, kLinuxBluetoothGeneralPPLineRead) {
  AddControl(int(IDC_BT_ENABLE), 0, 0, 1, 0);
}

const corvel::mate::BT_DEVICE_TREE& CLinux_BluetoothGeneralPP::Tree() const {
  return m_bAppTree ? corvel::mate::kAppBtDevice : corvel::mate::kBtsDevice;
}

void CLinux_BluetoothGeneralPP::DoDataExchange(qwl::DataExchange* pDX) {
  CBluetoothModulePage::DoDataExchange(pDX);
  qwl::DDX_Check(pDX, int(IDC_BT_ENABLE), m_enable);
}

void CLinux_BluetoothGeneralPP::Read() {
  qwl::CWaitCursor wait;
  CZqvReceiverMate mate(m_pReceiver, 0, kMateFactor);
  m_bAppTree = mate.IsParameterPresent(corvel::mate::kAppBtDevice.listPath);
  const auto& tree = Tree();
  m_enable = mate.GetBtDeviceMode(tree) != NONE;
  m_name = mate.GetBtDeviceName(tree);
  m_pin = mate.GetBtDevicePincode(tree);
  m_address = mate.GetBtDeviceAddr(tree);
  m_bOverBluetooth = mate.GetTerminalPort() == corvel::zqv::DEV_BTH_A;
}

void CLinux_BluetoothGeneralPP::Loaded() {
  UpdateEnabling();
}

void CLinux_BluetoothGeneralPP::UpdateEnabling() {
  const bool fields = IsDlgButtonChecked(int(IDC_BT_ENABLE)) && !m_bOverBluetooth;
  if (qwl::Window* enable = GetDlgItem(int(IDC_BT_ENABLE))) enable->EnableWindow(!m_bOverBluetooth);
  for (const qwl::UINT id : {IDC_BT_PARAMS_GROUP, IDC_BT_NAME_LABEL, IDC_BT_PIN_LABEL, IDC_BT_ADDRESS_LABEL,
                             IDC_BT_NAME, IDC_BT_PIN, IDC_BT_SHOW_PIN, IDC_BT_ADDRESS}) {
    if (qwl::Window* control = GetDlgItem(int(id))) control->EnableWindow(fields);
  }
}

void CLinux_BluetoothGeneralPP::OnOK() {
  if (m_bLoaded && !m_bOverBluetooth) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, kMateFactor);
      const auto& tree = Tree();
      mate.SetBtDeviceName(tree, m_name);
      mate.SetBtDevicePincode(tree, m_pin);
      mate.SetBtDeviceMode(tree, m_enable ? BCSP : NONE);
    } catch (const pellard::CStdException& e) {
      Fail(e, kLinuxBluetoothGeneralPPLineWrite);
      return;
    }
  }
  CBluetoothModulePage::OnOK();
}
