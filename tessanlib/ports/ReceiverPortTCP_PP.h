// CReceiverPortTCP_PP: the TCP page of a port's settings sheet: the IP port a TCP server port
// listens on (1-65535) and whether it asks its clients to authenticate. Both are written on OK,
// the port number first.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

class CReceiverPortTCP_PP : public CReceiverPortBasePP {
 public:
  CReceiverPortTCP_PP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  quilmet::CSipEdit m_edPort;
  int m_tcpPort = 0;
  int m_authEnabled = 0;
};
