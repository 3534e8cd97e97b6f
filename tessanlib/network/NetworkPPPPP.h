// The "PPP" page of the network sheet: how the receiver brings up its PPP connection (off,
// automatic or manual) and the dial-up settings of its cellular data service (dial number, APN,
// login, password), read on the first activation and all written on OK after the PPP debug switch
// is set off, the mode last. In manual mode "Dial" and "Hang Up" act on the receiver at once (a
// Cancel does not undo them); a refusal shows its box and the page stays. A mode the receiver
// answers outside the list selects nothing and is written only once the user chooses one.
//
// From the first activation until the page's window goes, its worker asks for the PPP state once
// a period and posts a changed state to the page; a failed poll keeps the last text and the next
// period asks again.
//
// Thread safety: UI thread, but BackgroundTask on the page's worker, which touches no control and
// shares the state text under the page's lock.
#pragma once

#include <qwl/combobox.h>

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/tracking/TrackingPage.h"

class CNetworkPPPPP : public CTrackingPage {
 public:
  static constexpr qwl::UINT WM_STATE_CHANGED = qwl::WM_APP + 100;
  static constexpr std::uint32_t kPollPeriodMs = 1000;
  static constexpr int kLineRead = 95;
  static constexpr int kLineWrite = 134;
  static constexpr int kLineDial = 159;
  static constexpr int kLineHangUp = 175;
  static constexpr int kMaxText = 32;
  static constexpr int kMaxApn = 64;

  explicit CNetworkPPPPP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::DWORD BackgroundTask() override;

  // The text the status field shows for a state the receiver answers.
  static pellard::ustring StateText(const pellard::ustring& state);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Read(corvel::CZqvReceiverMate& mate);
  int SelectedMode() const;  // PPPMode::UNKNOWN when nothing is selected
  void UpdateDialButtons();
  void OnDial();
  void OnHangUp();
  qwl::LRESULT OnStateChanged(qwl::WPARAM wParam, qwl::LPARAM lParam);

  bool m_readDone = false;
  int m_modeRead = -1;
  pellard::ustring m_dialNumber;
  pellard::ustring m_apn;
  pellard::ustring m_login;
  pellard::ustring m_password;
  pellard::ustring m_statusText;  // under the page's lock
  qwl::ComboBox m_cbMode;
  quilmet::CSipEdit m_edDial;
  quilmet::CSipEdit m_edApn;
  quilmet::CSipEdit m_edLogin;
  quilmet::CSipEdit m_edPassword;
};
