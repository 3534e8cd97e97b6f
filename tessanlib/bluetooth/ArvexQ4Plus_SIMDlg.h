// CArvexQ4Plus_SIMDlg: "SIM Management" of a receiver with two SIM slots: which slots hold a card
// (read once) and which card is active. OK writes the choice; when the receiver named no active
// card and the user chose none, nothing is written. A receiver without the parameter gets a "not
// supported" message instead of the dialog.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/TessanDialog.h"

class CArvexQ4Plus_SIMDlg : public CTessanDialog {
 public:
  CArvexQ4Plus_SIMDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  int m_activeSim = -1;  // 0: SIM 1, 1: SIM 2, -1: none
  pellard::ustring m_slot1;
  pellard::ustring m_slot2;
};
