// CRyvex_BluetoothPowerDlg: the long-range Bluetooth module's maximum and default transmit power,
// -30 to 20 dBm each, written in one command on OK. A reply that does not hold both powers leaves
// nothing to edit: the edits and OK are off and a note says the power could not be read, so that
// made-up zeros never reach the module.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/TessanDialog.h"

class CRyvex_BluetoothPowerDlg : public CTessanDialog {
 public:
  CRyvex_BluetoothPowerDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  quilmet::CSipEdit m_edMax;
  quilmet::CSipEdit m_edDef;
  int m_maxPower = 0;
  int m_defPower = 0;
  bool m_readable = false;
};
