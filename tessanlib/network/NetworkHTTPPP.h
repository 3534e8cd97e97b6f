// The "HTTP" page of the network sheet: the accounts of the receiver's web server and its HTTP and
// HTTPS ports. A receiver with the two fixed accounts "admin" and "user" gets their two passwords
// written (the fixed names never); one that refuses the admin password has a single account whose
// login and password are both edited, the second row disabled.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/tracking/TrackingPage.h"

class CNetworkHTTPPP : public CTrackingPage {
 public:
  explicit CNetworkHTTPPP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 132;
  static constexpr int kLineWrite = 172;
  static constexpr int kMaxText = 15;
  static constexpr unsigned kMaxPort = 64000;

 private:
  void Read(corvel::CZqvReceiverMate& mate);

  bool m_readDone = false;
  bool m_twoAccounts = false;
  pellard::ustring m_login1;
  pellard::ustring m_login2;
  pellard::ustring m_password1;
  pellard::ustring m_password2;
  unsigned m_httpPort = 0;
  unsigned m_httpsPort = 0;
  quilmet::CSipEdit m_edLogin1;
  quilmet::CSipEdit m_edLogin2;
  quilmet::CSipEdit m_edPassword1;
  quilmet::CSipEdit m_edPassword2;
  quilmet::CSipEdit m_edHttpPort;
  quilmet::CSipEdit m_edHttpsPort;
};
