// CNtrip_ClientPP: the NTRIP sheet's "Client" page: the caster the receiver's NTRIP client asks,
// the mountpoint (picked from the caster's source table, CNtrip_Client_SelectMountpointDlg), the
// user, a proxy, the protocol, the input mode of the correction port, and in its advanced dialog
// the port, the GGA sending and the RTK reset. "Enable" and the port and input mode are the
// sheet's (it writes them after every page). Read at the first activation; OK writes every value
// of a page that was shown. While the receiver's client was on at the first activation, a worker
// reads the client's state and last error once a second and the page shows them.
//
// Thread safety: UI thread, but BackgroundTask on the page's worker: they share the last state and
// error texts under the page's lock; the worker only posts WM_STATE.
#pragma once

#include <qwl/combobox.h>

#include <cstdint>

#include "pellard/ustring.h"
#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/ntrip/NtripStatePoll.h"

class CNtrip_ClientPP : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_STATE = qwl::WM_APP + 2;
  enum EStateCode : qwl::WPARAM { CODE_STATE = 0, CODE_ERROR = 1 };
  static constexpr std::uint32_t kPollMs = tessanlib::ntrip::kStatePollMs;
  static constexpr int kMaxMountpointChars = 100;
  static constexpr int kMaxCredentialChars = 32;

  CNtrip_ClientPP(ReceiverPtr receiver, corvel::zqv::NtripMode::ENtripMode* mode, corvel::zqv::EDev* dataPort,
                  corvel::zqv::IMode::EIMode* inputMode);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;
  // FALSE when OK's writes failed: the sheet, which the page ended with IDCANCEL, stays ended so.
  qwl::BOOL OnApply() override;

  // The text "Current State:" shows for a reply of the receiver's client state.
  static pellard::ustring StateText(const pellard::ustring& reply);

  void OnEnable();
  void OnCaster();
  void OnMountpoint();
  void OnUser();
  void OnProxy();
  void OnAdvanced();

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  qwl::DWORD BackgroundTask() override;

 private:
  void Load();
  void ApplyEnabling();
  void ShowCaster();
  qwl::LRESULT OnState(qwl::WPARAM wParam, qwl::LPARAM lParam);

  bool m_bActivated = false;
  bool m_bWriteFailed = false;
  bool m_bInputModePort = false;
  corvel::zqv::NtripMode::ENtripMode* m_pMode;
  corvel::zqv::EDev* m_pDataPort;
  corvel::zqv::IMode::EIMode* m_pInputMode;
  pellard::ustring m_strCasterAddress;
  std::uint16_t m_nCasterPort = 0;
  pellard::ustring m_strProxyAddress;
  std::uint16_t m_nProxyPort = 0;
  pellard::ustring m_strUser;
  pellard::ustring m_strPassword;
  pellard::ustring m_strLastState;  // under the page's lock
  pellard::ustring m_strLastError;  // under the page's lock
  int m_nNmeaPeriod = -1;
  bool m_bResetOnNewSession = false;
  corvel::zqv::NtripProtocol::ENtripProtocol m_eProtocol = corvel::zqv::NtripProtocol::NTRIP1;
  pellard::ustring m_strMountpoint;
  quilmet::CSipEdit m_editMountpoint;
  qwl::ComboBox m_comboProtocol;
  qwl::ComboBox m_comboInputMode;
};
