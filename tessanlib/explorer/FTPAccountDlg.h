// CFTPAccountDlg: edits the explorer's FTP account (address, login, password). OK stores the texts
// in the account, which the sheet writes to the receiver after its own OK; an address that is no
// IPv4 address keeps the dialog open. An account that cannot be read from the receiver is
// reported and the dialog ends with IDCANCEL.
//
// Thread safety: UI thread only.
#pragma once

#include <array>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/explorer/FtpPushAccount.h"

class CFTPAccountDlg : public quilmet::CResizableDialog {
 public:
  static constexpr int kMaxChars = 31;

  CFTPAccountDlg(qwl::Window* parent, CFtpPushAccount* account);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CFtpPushAccount* m_account;
  pellard::ustring m_address;
  pellard::ustring m_login;
  pellard::ustring m_password;
  std::array<quilmet::CSipEdit, 3> m_edits;
};
