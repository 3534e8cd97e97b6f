// The "FTP" page of the network sheet: the port, idle time-out and account of the receiver's FTP
// server, read on the first activation and written on OK. A receiver that does not know the login
// or the password hides that line and never gets it written.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/tracking/TrackingPage.h"

class CNetworkFTPPP : public CTrackingPage {
 public:
  explicit CNetworkFTPPP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 93;
  static constexpr int kLineWrite = 130;

 private:
  void Read(corvel::CZqvReceiverMate& mate);

  bool m_readDone = false;
  bool m_loginShown = false;
  bool m_passwordShown = false;
  int m_port = 0;
  int m_timeout = 0;
  pellard::ustring m_login;
  pellard::ustring m_password;
  quilmet::CSipEdit m_edPort;
  quilmet::CSipEdit m_edTimeout;
  quilmet::CSipEdit m_edLogin;
  quilmet::CSipEdit m_edPassword;
};
