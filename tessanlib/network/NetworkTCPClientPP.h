// The "TCP Client" page of the network sheet: whether the receiver's TCP client runs and the
// remote server it calls (address, port, time-out), read on the first activation and all written
// on OK. With the client off the group and its labels are disabled and the edits read-only. The
// address is checked when the client is on or the user changed it (an address the receiver holds
// for a client that is off goes back as read); an IPv6 address only on a receiver with IP version
// modes.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/button.h>

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/tracking/TrackingPage.h"

class CNetworkTCPClientPP : public CTrackingPage {
 public:
  CNetworkTCPClientPP(ReceiverPtr receiver, bool* resetRequired);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 90;
  static constexpr int kLineWrite = 141;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Read(corvel::CZqvReceiverMate& mate);
  void OnEnableClicked();
  bool AddressValid() const;

  bool m_readDone = false;
  bool m_ipv6Allowed = false;
  int m_enabled = 0;
  pellard::ustring m_address;
  pellard::ustring m_addressRead;
  int m_port = 1;
  int m_timeout = 0;
  qwl::Button m_chkEnable;
  quilmet::CSipEdit m_edAddress;
  quilmet::CSipEdit m_edPort;
  quilmet::CSipEdit m_edTimeout;
};
