// The "Wi-Fi" page of the network sheet: how the receiver joins or offers Wi-Fi (off, access point
// or client), the access point's name, password, address, mask and SSID broadcast, the network,
// user name and password the receiver joins with as a client, and its Wi-Fi MAC. All are read on
// the first activation and all are written on OK, the mode last. A receiver that refuses the user
// name keeps it disabled and unwritten; one without a Wi-Fi MAC shows its Ethernet MAC.
//
// The access point's address, mask and password are checked when the mode is access point or the
// user changed one of them; otherwise they go back as read. A mode the receiver answers outside
// the list selects nothing and is written only once the user chooses one.
//
// From the first activation until the page's window goes, its worker asks for the address the
// receiver holds as a client once a period; a new address is posted to the page, an equal one
// changes nothing, and a failed poll keeps the last text.
//
// Thread safety: UI thread, but BackgroundTask on the page's worker, which touches no control and
// shares the client address under the page's lock.
#pragma once

#include <qwl/combobox.h>

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/tracking/TrackingPage.h"

class CNetworkWlanPP : public CTrackingPage {
 public:
  static constexpr qwl::UINT WM_CLIENT_ADDRESS = qwl::WM_APP + 2;
  static constexpr std::uint32_t kPollPeriodMs = 1000;
  static constexpr int kLineRead = 183;
  static constexpr int kLineWrite = 279;
  static constexpr int kMaxText = 32;
  static constexpr int kMinApPassword = 8;

  explicit CNetworkWlanPP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::DWORD BackgroundTask() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  // The access point's values as the receiver holds them.
  struct AccessPoint {
    pellard::ustring password;
    pellard::ustring address;
    pellard::ustring mask;
    bool operator==(const AccessPoint&) const = default;
  };

  void Read(corvel::CZqvReceiverMate& mate);
  void UpdateControls();
  int SelectedMode() const;  // WlanMode::UNKNOWN when nothing is selected
  // The box, then the focus in the edit; false.
  bool Refuse(qwl::UINT edit, const pellard::ustring& text);
  qwl::LRESULT OnClientAddressChanged(qwl::WPARAM wParam, qwl::LPARAM lParam);

  bool m_readDone = false;
  bool m_usernameSupported = false;
  int m_modeRead = -1;
  pellard::ustring m_macText;
  pellard::ustring m_apName;
  AccessPoint m_ap;
  AccessPoint m_apRead;
  int m_hideSsid = 0;
  pellard::ustring m_clientNetwork;
  pellard::ustring m_clientUsername;
  pellard::ustring m_clientPassword;
  pellard::ustring m_clientAddress;  // under the page's lock
  qwl::ComboBox m_cbMode;
  quilmet::CSipEdit m_edApName;
  quilmet::CSipEdit m_edApPassword;
  quilmet::CSipEdit m_edApAddress;
  quilmet::CSipEdit m_edApMask;
  quilmet::CSipEdit m_edClientAddress;
  quilmet::CSipEdit m_edClientNetwork;
  quilmet::CSipEdit m_edClientUsername;
  quilmet::CSipEdit m_edClientPassword;
};
