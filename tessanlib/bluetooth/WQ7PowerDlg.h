// CWQ7PowerDlg: a receiver with a power board: the battery charge mode (without B and AB on the
// models whose board has one battery) and the power of the radio modem, cellular modem, Wi-Fi and
// Bluetooth. A setting the receiver does not know disables its control and is not written; every
// other failure is reported and ends the dialog with IDCANCEL.
//
// Thread safety: UI thread only.
#pragma once

#include "qwl/combobox.h"
#include "tessanlib/TessanDialog.h"

class CWQ7PowerDlg : public CTessanDialog {
 public:
  CWQ7PowerDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  static constexpr int kSwitchCount = 4;

  qwl::ComboBox m_cbCharge;
  // Radio modem, cellular modem, Wi-Fi, Bluetooth: the check boxes' states.
  int m_switch[kSwitchCount] = {};
};
