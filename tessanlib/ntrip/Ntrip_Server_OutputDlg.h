// CNtrip_Server_OutputDlg: the messages an NTRIP server sends: "None", one of the receiver's
// predefined message sets with the period for the messages the set leaves open, or a list edited
// message by message ("Messages", which then selects the set the list equals, else "User
// Defined"). The description of the stream follows every change. The dialog works on a copy that
// goes back to the caller only on OK, with a period of 0 to 86400 s while one shows.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <vector>

#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/messagesets.h"

class CNtrip_Server_OutputDlg : public CTessanDialog {
 public:
  static constexpr double kMaxPeriod = 86400;

  CNtrip_Server_OutputDlg(ReceiverPtr receiver, qwl::Window* parent, std::vector<corvel::zqv::MSG>* messages,
                          const CPredefinedMessageSets* messageSets);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSetChanged();
  void OnPeriodChanged();
  void OnMessages();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool PeriodShown() const;
  void ApplyShowRule();
  void ApplySelection();
  void Refill();

  std::vector<corvel::zqv::MSG>* m_pMessages;
  std::vector<corvel::zqv::MSG> m_Messages;
  const CPredefinedMessageSets* m_pMessageSets;
  qwl::ComboBox m_comboSet;
  quilmet::CSipEdit m_editPeriod;
  double m_dPeriod = 1.0;
  bool m_bFilling = false;  // the dialog writes the period itself: no change of the user's
};
