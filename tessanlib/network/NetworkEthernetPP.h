// The "Ethernet" page of the network sheet: the receiver's MAC address and host name (read only;
// a parameter the receiver refuses leaves its line disabled) and, where the receiver has it, the
// IP versions its interface runs. A mode the receiver reports that the list does not hold shows
// no entry selected and is written only when the user picks one, so OK never switches the
// network off on its own.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "pellard/ustring.h"
#include "tessanlib/tracking/TrackingPage.h"

class CNetworkEthernetPP : public CTrackingPage {
 public:
  explicit CNetworkEthernetPP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  static constexpr int kLineRead = 103;
  static constexpr int kLineWrite = 142;

 private:
  void Read(corvel::CZqvReceiverMate& mate);

  bool m_valuesRead = false;
  bool m_modeShown = false;
  pellard::ustring m_macText;
  pellard::ustring m_hostNameText;
  qwl::ComboBox m_cbMode;
};
