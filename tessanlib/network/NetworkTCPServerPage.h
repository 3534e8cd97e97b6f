// What the two "TCP" pages of the network sheet share: the TCP server's time-out, network
// password, no-delay mode and high priority, and, on the page of a receiver with a single server
// port, that port and whether clients authenticate. Firmware 3.5.0.0 and later (versions compared
// number by number, so 3.10 is newer than 3.5) keep the time-out as "net/tcp/idle" (0..2000 s),
// older ones as "net/tcp/timeout" (1..2,147,483,647 s). Read on the first activation, everything
// written on OK; a value that differs from the first read (the password with its letter case)
// raises the sheet's soft-reset flag, only once every write went through.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/button.h>

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/tracking/TrackingPage.h"

class CNetworkTCPServerPage : public CTrackingPage {
 public:
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kMaxPassword = 15;

 protected:
  // singlePort: the page of a receiver with one server port (port and authentication on it).
  CNetworkTCPServerPage(ReceiverPtr receiver, qwl::UINT templateId, bool* resetRequired, bool singlePort,
                        const wchar_t* source, int lineRead, int lineWrite);
  void OnAuthenticationClicked();

 private:
  struct Values {
    int port = 0;
    int timeout = 0;
    pellard::ustring password;
    int auth = 0;
    int noDelay = 0;
    int highPriority = 0;
    bool operator==(const Values&) const = default;
  };
  void Read(corvel::CZqvReceiverMate& mate);

  bool* m_pResetRequired;
  const bool m_singlePort;
  const wchar_t* m_source;
  const int m_lineRead;
  const int m_lineWrite;
  bool m_readDone = false;
  bool m_newFirmware = false;
  int m_timeoutMin = 1;
  int m_timeoutMax = 0;
  Values m_values;
  Values m_firstRead;
  quilmet::CSipEdit m_edPort;
  quilmet::CSipEdit m_edTimeout;
  quilmet::CSipEdit m_edPassword;
};
