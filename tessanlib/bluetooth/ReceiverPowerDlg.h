// CReceiverPowerDlg: the receiver's power consumers. Its DoModal picks the dialog that fits the
// receiver: one that answers for its UHF radio (and is none of the models whose radio is not the
// power-sharing kind) gets the radio and cellular dialog, one with an application processor
// ("/dev/icomm_loc") the power board dialog; otherwise this dialog shows the receiver's first three
// power switches (ordered by the text of their numbers, as the receiver lists them) with Off, On
// or Always, and whether the extension board runs its power-up script. A receiver with neither
// gets "The functionality is not supported by the connected hardware." and IDCANCEL.
//
// Thread safety: UI thread only.
#pragma once

#include <set>
#include <vector>

#include "qwl/combobox.h"
#include "tessanlib/TessanDialog.h"

class CReceiverPowerDlg : public CTessanDialog {
 public:
  static constexpr std::size_t kMaxSwitches = 3;

  CReceiverPowerDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  // The switch numbers in the order the dialog shows them (by the text of the number).
  static std::vector<int> SwitchesInTextOrder(const std::set<int>& numbers);

 private:
  std::vector<int> m_switches;
  qwl::ComboBox m_cbSwitch[kMaxSwitches];
  bool m_hasExtBoard = false;
  int m_powerUpScript = 0;
};
