// The notifications sheet's "Email Account" page: the user name and password the receiver signs
// in with, and a summary of its outgoing server, edited in the Outgoing Server dialog. Read on the
// first activation; OK writes all seven values of a page that was shown, changed or not.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/ntrip/Notifications_ServerCfgDlg.h"

class CNotifications_EMailAccountPP : public CTessanPropertyPage {
 public:
  explicit CNotifications_EMailAccountPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;

  void OnServerSettings();
  const EMAIL_SERVER& Server() const { return m_server; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void RefreshSummary();

  quilmet::CSipEdit m_editUser;
  quilmet::CSipEdit m_editPassword;
  pellard::ustring m_user;
  pellard::ustring m_password;
  pellard::ustring m_summary;
  EMAIL_SERVER m_server;
  bool m_bLoaded = false;
};
