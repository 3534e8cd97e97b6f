// CRyvex_BluetoothGeneralPP: the receiver's long-range Bluetooth module ("bt/device"): its name
// (a blank allowed), PIN, address and the service it offers; "BT Power" opens its transmit
// power dialog once the page has read the module.
//
// Thread safety: UI thread only.
#pragma once

#include "qwl/combobox.h"
#include "tessanlib/bluetooth/BluetoothModulePage.h"

class CRyvex_BluetoothGeneralPP : public CBluetoothModulePage {
 public:
  explicit CRyvex_BluetoothGeneralPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void Read() override;
  void Loaded() override;

 private:
  void OnPower();

  qwl::ComboBox m_cbService;
  int m_service = 0;
};
