// CNtrip_Server_AdvancedDlg: an NTRIP server's "Advanced Settings": the receiver port the server
// takes its data from, out of the ports the page offers (by name, sorted), and the mountpoint's
// description (at most 128 characters). Both go back to the caller only on OK; nothing chosen is
// "Ntrip A" (dev/ntrip/a).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <vector>

#include "pellard/ustring.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/tables.h"

class CNtrip_Server_AdvancedDlg : public quilmet::CResizableDialog {
 public:
  static constexpr int kMaxDescriptionChars = 128;

  CNtrip_Server_AdvancedDlg(qwl::Window* parent, corvel::zqv::EDev* port, pellard::ustring* description,
                            const std::vector<corvel::zqv::EDev>* ports);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  corvel::zqv::EDev* m_pPort;
  pellard::ustring* m_pDescription;
  const std::vector<corvel::zqv::EDev>* m_pPorts;
  qwl::ComboBox m_comboPort;
  quilmet::CSipEdit m_editDescription;
  pellard::ustring m_strDescription;
};
