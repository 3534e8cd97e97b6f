#include "tessanlib/bluetooth/Ryvex_BluetoothGeneralPP.h"

#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/Ryvex_BluetoothPowerDlg.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {

using namespace tessanlib::bluetooth;
using corvel::CZqvReceiverMate;
using corvel::zqv::RyvexSvcType::ERyvexSvcType;

constexpr wchar_t kRyvexBluetoothGeneralPPSource[] = L"Ryvex_BluetoothGeneralPP";
constexpr int kRyvexBluetoothGeneralPPLineRead = 93;
constexpr int kRyvexBluetoothGeneralPPLineWrite = 144;

const quilmet::CContextHelpRegistar kRyvexBluetoothGeneralPPHelp(typeid(CRyvex_BluetoothGeneralPP));

pellard::ustring RyvexBluetoothGeneralPPServiceText(int value) {
  return corvel::zqv::CRyvexSvcTypeWrapper(static_cast<ERyvexSvcType>(value)).GetDisplayName();
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CRyvex_BluetoothGeneralPP, CBluetoothModulePage)
m.Control(qwl::BN_CLICKED, int(IDC_BT_POWER_BUTTON), &CRyvex_BluetoothGeneralPP::OnPower);
QWL_END_MESSAGE_MAP()

CRyvex_BluetoothGeneralPP::CRyvex_BluetoothGeneralPP(ReceiverPtr receiver)
    : CBluetoothModulePage(std::move(receiver), IDD_BT_RYVEX, true, kRyvexBluetoothGeneralPPSource, kRyvexBluetoothGeneralPPLineRead) {
  AddControl(int(IDC_BT_SERVICE), 0, 0, 1, 0);
  AddControl(int(IDC_BT_POWER_BUTTON), 0.5, 0, 0, 0);
}

void CRyvex_BluetoothGeneralPP::DoDataExchange(qwl::DataExchange* pDX) {
  CBluetoothModulePage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_BT_SERVICE), m_cbService);
}

void CRyvex_BluetoothGeneralPP::Read() {
  qwl::CWaitCursor wait;
  CZqvReceiverMate mate(m_pReceiver, 0, kMateFactor);
  m_name = mate.GetBtDeviceName(corvel::mate::kBtDevice);
  m_pin = mate.GetBtDevicePincode(corvel::mate::kBtDevice);
  m_address = mate.GetBtDeviceAddr(corvel::mate::kBtDevice);
  m_service = mate.GetBtSvcType();
}

void CRyvex_BluetoothGeneralPP::Loaded() {
  FillEnumCombo(m_cbService, corvel::zqv::ReceiverEnumTraits<ERyvexSvcType>::Table(), &RyvexBluetoothGeneralPPServiceText, m_service);
  if (qwl::Window* power = GetDlgItem(int(IDC_BT_POWER_BUTTON))) power->ShowWindow(qwl::SW_SHOW);
}

void CRyvex_BluetoothGeneralPP::OnOK() {
  if (m_bLoaded) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, kMateFactor);
      mate.SetBtDeviceName(corvel::mate::kBtDevice, m_name);
      mate.SetBtDevicePincode(corvel::mate::kBtDevice, m_pin);
      mate.SetBtSvcType(static_cast<ERyvexSvcType>(GetComboValue(m_cbService)));
    } catch (const pellard::CStdException& e) {
      Fail(e, kRyvexBluetoothGeneralPPLineWrite);
      return;
    }
  }
  CBluetoothModulePage::OnOK();
}

void CRyvex_BluetoothGeneralPP::OnPower() {
  CRyvex_BluetoothPowerDlg dialog(m_pReceiver, this);
  dialog.DoModal();
}
