// CLinux_BluetoothGeneralPP: the receiver's local Bluetooth module, in the application's tree
// "/app/bt/device" where the receiver lists it, else in "bts/device": whether it runs, its name
// (no blank), PIN and address. A handheld connected through that very module ("dev/bth/a") sees
// the values but changes nothing, and OK sends nothing for the page.
//
// Thread safety: UI thread only.
#pragma once

#include "rcvlib/mate/rows_bluetooth.h"
#include "tessanlib/bluetooth/BluetoothModulePage.h"

class CLinux_BluetoothGeneralPP : public CBluetoothModulePage {
 public:
  explicit CLinux_BluetoothGeneralPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnOK() override;

  bool IsApplicationTree() const { return m_bAppTree; }
  bool IsOverBluetooth() const { return m_bOverBluetooth; }

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void Read() override;
  void Loaded() override;

 private:
  void UpdateEnabling();
  const corvel::mate::BT_DEVICE_TREE& Tree() const;

  int m_enable = 0;
  bool m_bAppTree = false;
  bool m_bOverBluetooth = false;
};
