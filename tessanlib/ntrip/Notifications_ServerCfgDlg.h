// CNotifications_ServerCfgDlg: "Outgoing Server", the host, TCP port, sign-in method and the TLS
// and STARTTLS switches of the receiver's mail account, edited in the account page's record. OK
// stores the checked values there (host up to 64 characters, port 0-65535); Cancel leaves the
// record as it was. The switches and the method are independent of each other.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include "pellard/ustring.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/enums.h"

// The outgoing server of the receiver's mail account, as the account page holds it.
struct EMAIL_SERVER {
  pellard::ustring host;
  int port = 0;
  corvel::zqv::EmailAuthentication::EEmailAuthentication auth = corvel::zqv::EmailAuthentication::OFF;
  bool tls = false;
  bool starttls = false;
};

class CNotifications_ServerCfgDlg : public quilmet::CResizableDialog {
 public:
  CNotifications_ServerCfgDlg(EMAIL_SERVER* server, qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  EMAIL_SERVER* m_server;
  quilmet::CSipEdit m_editHost;
  quilmet::CSipEdit m_editPort;
  qwl::ComboBox m_comboAuth;
  pellard::ustring m_host;
  int m_port = 0;
  int m_tls = 0;
  int m_starttls = 0;
};
