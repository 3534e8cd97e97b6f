// CReceiverPortUDP_PP: the UDP page of the UDP port's settings sheet: the receiver's UDP port
// number (1-65535), written on OK.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

class CReceiverPortUDP_PP : public CReceiverPortBasePP {
 public:
  CReceiverPortUDP_PP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  quilmet::CSipEdit m_edPort;
  int m_udpPort = 0;
};
