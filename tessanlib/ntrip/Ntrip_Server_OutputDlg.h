// CNtrip_Server_OutputDlg: the messages an NTRIP server sends: "None", one of the receiver's
// predefined message sets with the period for the messages the set leaves open, or a list edited
// message by message ("Messages", which then selects the set the list equals, else "User
// Defined"). The description of the stream follows every change. The dialog works on a copy that
// goes back to the caller only on OK, with a period of 0 to 86400 s while one shows.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "tessanlib/ntrip/NtripMessageOutputDlg.h"

class CNtrip_Server_OutputDlg : public CNtripMessageOutputDlg {
 public:
  CNtrip_Server_OutputDlg(ReceiverPtr receiver, qwl::Window* parent, std::vector<corvel::zqv::MSG>* messages,
                          const CPredefinedMessageSets* messageSets);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  std::vector<corvel::zqv::MSG>* m_pMessages;
};
