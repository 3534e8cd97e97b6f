/*
 * Runs the Wi-Fi page: the first activation reads the receiver into members, fills the mode list,
 * enables the fields that mode uses and starts the address poll. Edits return to the members in
 * OnKillActive, which may refuse to leave the page; OnOK writes those members without another
 * transfer, so it depends on that step. The mode is the exception: it stays in the combo box, and
 * SelectedMode reads it from there. The worker passes a new client address through m_clientAddress
 * and a posted message.
 */
#include "tessanlib/network/NetworkWlanPP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>

#include <pellard/net.h>
#include <pellard/winconst.h>

#include <span>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/network/NetworkResources.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {
using namespace tessanlib::network;
using corvel::zqv::WlanMode::EWlanMode;
constexpr wchar_t kNetworkWlanPPSource[] = L"NetworkWlanPP";
const quilmet::CContextHelpRegistar kNetworkWlanPPHelp(typeid(CNetworkWlanPP));

// UpdateControls enables these only in access point mode. The mode and the MAC are in neither
// list, as they belong to no single role.
constexpr qwl::UINT kAccessPointIds[] = {
    IDC_WLAN_AP_GROUP,    IDC_WLAN_AP_NAME_LABEL, IDC_WLAN_AP_NAME, IDC_WLAN_AP_PASSWORD_LABEL,
    IDC_WLAN_AP_PASSWORD, IDC_WLAN_AP_ADDR_LABEL, IDC_WLAN_AP_ADDR, IDC_WLAN_AP_MASK_LABEL,
    IDC_WLAN_AP_MASK,     IDC_WLAN_AP_HIDE_SSID};
// The user name pair is left out because it also needs m_usernameSupported, and the address edit
// because it stays disabled in every mode.
constexpr qwl::UINT kClientIds[] = {IDC_WLAN_CLIENT_GROUP,    IDC_WLAN_CLIENT_NETWORK_LABEL,
                                    IDC_WLAN_CLIENT_NETWORK,  IDC_WLAN_CLIENT_PASSWORD_LABEL,
                                    IDC_WLAN_CLIENT_PASSWORD, IDC_WLAN_CLIENT_ADDR_LABEL};

// Turns a list value back into the enum to get its name; FillEnumCombo takes this function by
// pointer.
pellard::ustring NetworkWlanPPModeName(int value) {
  return corvel::zqv::CWlanModeWrapper(static_cast<EWlanMode>(value)).GetDisplayName();
}
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNetworkWlanPP, CTrackingPage)
m.Control(qwl::CBN_SELCHANGE, IDC_WLAN_MODE, &CNetworkWlanPP::UpdateControls);
m.Message(WM_CLIENT_ADDRESS, &CNetworkWlanPP::OnClientAddressChanged);
QWL_END_MESSAGE_MAP()

CNetworkWlanPP::CNetworkWlanPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureNetworkResources(), std::move(receiver)), IDD_NET_WLAN, IDD_NET_WLAN_WIDE) {
  for (const qwl::UINT id : {IDC_WLAN_AP_GROUP, IDC_WLAN_CLIENT_GROUP, IDC_WLAN_AP_HIDE_SSID})
    AddControl(int(id), 0, 0, 1, 0);
  // Each label with its field, in the order of the landscape template's left and right columns.
  struct Pair {
    qwl::UINT label, field;
  };
  constexpr Pair kLeft[] = {{IDC_WLAN_MODE_LABEL, IDC_WLAN_MODE},
                            {IDC_WLAN_AP_NAME_LABEL, IDC_WLAN_AP_NAME},
                            {IDC_WLAN_AP_ADDR_LABEL, IDC_WLAN_AP_ADDR},
                            {IDC_WLAN_CLIENT_NETWORK_LABEL, IDC_WLAN_CLIENT_NETWORK},
                            {IDC_WLAN_CLIENT_PASSWORD_LABEL, IDC_WLAN_CLIENT_PASSWORD}};
  constexpr Pair kRight[] = {{IDC_WLAN_MAC_LABEL, IDC_WLAN_MAC},
                             {IDC_WLAN_AP_PASSWORD_LABEL, IDC_WLAN_AP_PASSWORD},
                             {IDC_WLAN_AP_MASK_LABEL, IDC_WLAN_AP_MASK},
                             {IDC_WLAN_CLIENT_USER_LABEL, IDC_WLAN_CLIENT_USER},
                             {IDC_WLAN_CLIENT_ADDR_LABEL, IDC_WLAN_CLIENT_ADDR}};
  // For a window 100 pixels wider, the left label grows by 5 and its field moves 5 and grows 45;
  // the right label moves 50 and grows 5, and its field moves 55 and grows 45. Each column thus
  // gets half of the gain.
  if (pellard::IsWideScreen()) {
    for (const Pair& p : kLeft) {
      AddControl(int(p.label), 0, 0, 0.05, 0);
      AddControl(int(p.field), 0.05, 0, 0.45, 0);
    }
    for (const Pair& p : kRight) {
      AddControl(int(p.label), 0.5, 0, 0.05, 0);
      AddControl(int(p.field), 0.55, 0, 0.45, 0);
    }
  } else {
    // Labels grow by a tenth of the width change, their fields move by it and grow by the rest;
    // the first row shares the change between the mode and the MAC address.
    for (const auto& column : {std::span<const Pair>(kLeft), std::span<const Pair>(kRight)}) {
      for (const Pair& p : column) {
        AddControl(int(p.label), 0, 0, 0.1, 0);
        AddControl(int(p.field), 0.1, 0, 0.9, 0);
      }
    }
    // Two fields share this row: of 100 extra pixels the mode moves 10 and grows 40, the MAC label
    // moves 50 and grows 10, and the MAC moves 60 and grows 40.
    AddControl(int(IDC_WLAN_MODE), 0.1, 0, 0.4, 0);
    AddControl(int(IDC_WLAN_MAC_LABEL), 0.5, 0, 0.1, 0);
    AddControl(int(IDC_WLAN_MAC), 0.6, 0, 0.4, 0);
  }
}

qwl::BOOL CNetworkWlanPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = false;
  EnableDlgItem(IDC_WLAN_CLIENT_ADDR, false);
  return qwl::TRUE;
}

void CNetworkWlanPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_WLAN_MODE, m_cbMode);
  qwl::DDX_Control(pDX, IDC_WLAN_AP_NAME, m_edApName);
  qwl::DDX_Control(pDX, IDC_WLAN_AP_PASSWORD, m_edApPassword);
  qwl::DDX_Control(pDX, IDC_WLAN_AP_ADDR, m_edApAddress);
  qwl::DDX_Control(pDX, IDC_WLAN_AP_MASK, m_edApMask);
  qwl::DDX_Control(pDX, IDC_WLAN_CLIENT_ADDR, m_edClientAddress);
  qwl::DDX_Control(pDX, IDC_WLAN_CLIENT_NETWORK, m_edClientNetwork);
  qwl::DDX_Control(pDX, IDC_WLAN_CLIENT_USER, m_edClientUsername);
  qwl::DDX_Control(pDX, IDC_WLAN_CLIENT_PASSWORD, m_edClientPassword);
  qwl::DDX_Text(pDX, IDC_WLAN_MAC, m_macText);
  const std::pair<qwl::UINT, pellard::ustring*> limited[] = {{IDC_WLAN_AP_NAME, &m_apName},
                                                             {IDC_WLAN_AP_PASSWORD, &m_ap.password},
                                                             {IDC_WLAN_CLIENT_NETWORK, &m_clientNetwork},
                                                             {IDC_WLAN_CLIENT_USER, &m_clientUsername}};
  // The check follows the exchange so that it tests the text just fetched; 32 characters pass and
  // 33 do not.
  for (const auto& [id, text] : limited) {
    qwl::DDX_Text(pDX, int(id), *text);
    qwl::DDV_MaxChars(pDX, *text, kMaxText);
  }
  qwl::DDX_Text(pDX, IDC_WLAN_AP_ADDR, m_ap.address);
  qwl::DDX_Text(pDX, IDC_WLAN_AP_MASK, m_ap.mask);
  qwl::DDX_Check(pDX, IDC_WLAN_AP_HIDE_SSID, m_hideSsid);
  qwl::DDX_Text(pDX, IDC_WLAN_CLIENT_PASSWORD, m_clientPassword);
}

void CNetworkWlanPP::Read(corvel::CZqvReceiverMate& mate) {
  m_modeRead = mate.GetWlanMode();
  const pellard::ustring mac =
      mate.IsParameterPresent(L"wlan/mac") ? mate.GetWlanMac() : mate.GetMacAddress();
  // Parsing the text and formatting it again gives the field hyphens, whichever of the two sources
  // it came from.
  m_macText = pellard::MAC2String(pellard::String2MAC(mac), L'-', 1);
  m_apName = mate.GetWlanApName();
  m_ap.password = mate.GetWlanApPassword();
  m_ap.address = mate.GetWlanApAddress();
  m_ap.mask = mate.GetWlanApMask();
  m_apRead = m_ap;
  m_hideSsid = mate.GetWlanApHideSsid() ? 1 : 0;
  m_clientNetwork = mate.GetWlanClientNetwork();
  // A false result keeps the user name disabled in UpdateControls and skips its setter in OnOK.
  m_usernameSupported = IfPresent([&] { m_clientUsername = mate.GetWlanClientUsername(); });
  m_clientPassword = mate.GetWlanClientPassword();
}

qwl::BOOL CNetworkWlanPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(
      m_readDone, kNetworkWlanPPSource, kLineRead, [this](auto& mate) { Read(mate); },
      [this] {
        // The list is filled first because UpdateControls goes by its selection; with nothing
        // selected yet it would disable the fields of both roles.
        FillEnumCombo(m_cbMode, corvel::zqv::ReceiverEnumTraits<EWlanMode>::Table(), &NetworkWlanPPModeName, m_modeRead);
        UpdateControls();
        StartBackgroundTask();
      });
  return active;
}

// GetComboValue is asked only when an item is selected. UNKNOWN makes UpdateControls disable both
// roles and OnOK leave the receiver's mode alone.
int CNetworkWlanPP::SelectedMode() const {
  return m_cbMode.GetCurSel() < 0 ? int(corvel::zqv::WlanMode::UNKNOWN) : GetComboValue(m_cbMode);
}

void CNetworkWlanPP::UpdateControls() {
  const int mode = SelectedMode();
  for (const qwl::UINT id : kAccessPointIds) EnableDlgItem(int(id), mode == corvel::zqv::WlanMode::AP);
  for (const qwl::UINT id : kClientIds) EnableDlgItem(int(id), mode == corvel::zqv::WlanMode::CLIENT);
  for (const qwl::UINT id : {IDC_WLAN_CLIENT_USER_LABEL, IDC_WLAN_CLIENT_USER})
    EnableDlgItem(int(id), mode == corvel::zqv::WlanMode::CLIENT && m_usernameSupported);
}

// OnKillActive returns this result, where false becomes FALSE and keeps the page active. The
// password is also selected whole, so that typing replaces it.
bool CNetworkWlanPP::Refuse(qwl::UINT edit, const pellard::ustring& text) {
  qwl::AfxMessageBox(text, pellard::MB_ICONERROR);
  if (edit == IDC_WLAN_AP_PASSWORD) m_edApPassword.SetSel(0, -1);
  if (qwl::Window* control = GetDlgItem(int(edit))) control->SetFocus();
  return false;
}

qwl::BOOL CNetworkWlanPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  // Values the receiver holds for an access point that is off are its own business.
  if (m_readDone && (SelectedMode() == corvel::zqv::WlanMode::AP || m_ap != m_apRead)) {
    // The strings from XLoadString are temporaries that live to the end of the whole expression,
    // so their c_str pointers hold while format runs.
    const auto invalid = [](qwl::UINT field) {
      return pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_INVALID_VALUE).c_str(),
                                      g_TessanLibApp.XLoadString(field).c_str());
    };
    if (pellard::ValidateIPv4(m_ap.address) == 0) {
      return Refuse(IDC_WLAN_AP_ADDR, invalid(IDS_WLAN_FIELD_AP_ADDRESS));
    }
    if (pellard::ValidateIPv4(m_ap.mask) == 0) {
      return Refuse(IDC_WLAN_AP_MASK, invalid(IDS_WLAN_FIELD_AP_MASK));
    }
    // Together with the kMaxText check in DoDataExchange this allows 8 to 32 characters.
    if (m_ap.password.size() < std::size_t(kMinApPassword)) {
      return Refuse(IDC_WLAN_AP_PASSWORD,
                    pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_LENGTH_AT_LEAST).c_str(),
                                             g_TessanLibApp.XLoadString(IDS_WLAN_FIELD_AP_PASSWORD).c_str(),
                                             unsigned(kMinApPassword)));
    }
  }
  return CTrackingPage::OnKillActive();
}

void CNetworkWlanPP::OnOK() {
  if (!m_readDone) return;
  const int mode = SelectedMode();
  WriteOnOK(kNetworkWlanPPSource, kLineWrite, [this, mode](corvel::CZqvReceiverMate& mate) {
    mate.SetWlanApName(m_apName);
    mate.SetWlanApPassword(m_ap.password);
    mate.SetWlanApAddress(m_ap.address);
    mate.SetWlanApMask(m_ap.mask);
    mate.SetWlanApHideSsid(m_hideSsid != 0);
    mate.SetWlanClientNetwork(m_clientNetwork);
    if (m_usernameSupported) mate.SetWlanClientUsername(m_clientUsername);
    mate.SetWlanClientPassword(m_clientPassword);
    // Last: the receiver switches its Wi-Fi over with the values above in place.
    if (mode != corvel::zqv::WlanMode::UNKNOWN) mate.SetWlanMode(static_cast<EWlanMode>(mode));
  });
}

// The lambda only fetches the text. PollTextUntilStopped gets the shared string and the message
// id, and does the waiting, storing and posting.
qwl::DWORD CNetworkWlanPP::BackgroundTask() {
  return PollTextUntilStopped(kPollPeriodMs, m_clientAddress, WM_CLIENT_ADDRESS,
                              [](corvel::CZqvReceiverMate& mate) { return mate.GetWlanClientAddress(); });
}

// The message carries no data: the text waits in m_clientAddress, so if several messages are
// queued each shows the latest address.
qwl::LRESULT CNetworkWlanPP::OnClientAddressChanged(qwl::WPARAM, qwl::LPARAM) {
  ShowPolledText(IDC_WLAN_CLIENT_ADDR, m_clientAddress);
  return 0;
}
