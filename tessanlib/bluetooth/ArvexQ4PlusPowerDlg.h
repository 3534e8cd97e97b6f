// CArvexQ4PlusPowerDlg: the power of a receiver's UHF radio modem and cellular modem, which may not
// both be on: choosing On for one chooses Off for the other before anything is sent. OK writes the
// radio first and then the cellular modem, so a radio switched off frees the supply for the modem
// switched on. A failure is reported and ends the dialog with IDCANCEL.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/TessanDialog.h"

class CArvexQ4PlusPowerDlg : public CTessanDialog {
 public:
  static constexpr int kChoiceOn = 0;
  static constexpr int kChoiceOff = 1;

  CArvexQ4PlusPowerDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 protected:
  void OnRadioOn();
  void OnCellOn();
  QWL_DECLARE_MESSAGE_MAP()

 private:
  int m_radio = kChoiceOn;
  int m_cell = kChoiceOn;
};
