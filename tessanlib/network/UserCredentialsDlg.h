// CUserCredentialsDlg: edits a user name and a password the caller owns, each limited to the
// caller's number of characters (the edits take no more), written back only on OK.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "pellard/ustring.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"

class CUserCredentialsDlg : public quilmet::CResizableDialog {
 public:
  CUserCredentialsDlg(qwl::Window* parent, pellard::ustring& name, int maxNameLength, pellard::ustring& password,
                      int maxPasswordLength);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  pellard::ustring& m_name;
  pellard::ustring& m_password;
  int m_maxNameLength;
  int m_maxPasswordLength;
  quilmet::CSipEdit m_edName;
  quilmet::CSipEdit m_edPassword;
  pellard::ustring m_nameText;
  pellard::ustring m_passwordText;
};
