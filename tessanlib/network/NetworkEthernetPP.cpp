/*
 * Fills a page with the receiver's MAC address, host name and IP mode, and writes back only the
 * mode. The first activation after the dialog is created reads everything in one go; later
 * activations keep what the page shows. The two texts travel through string members and
 * UpdateData, while the mode list is filled directly.
 */
#include "tessanlib/network/NetworkEthernetPP.h"

#include <qwl/ddx.h>

#include <pellard/net.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/network/NetworkResources.h"
#include "tessanlib/tracking/TrackingCombos.h"

namespace {
using namespace tessanlib::network;
constexpr wchar_t kNetworkEthernetPPSource[] = L"NetworkEthernetPP";
const quilmet::CContextHelpRegistar kNetworkEthernetPPHelp(typeid(CNetworkEthernetPP));
}  // namespace

CNetworkEthernetPP::CNetworkEthernetPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureNetworkResources(), std::move(receiver)), IDD_NET_ETHERNET) {
  for (const qwl::UINT id : {IDC_ETH_MAC_LABEL, IDC_ETH_HOST_LABEL, IDC_ETH_MODE_LABEL}) AddControl(int(id), 0, 0, 0.1, 0);
  for (const qwl::UINT id : {IDC_ETH_MAC, IDC_ETH_HOST, IDC_ETH_MODE}) AddControl(int(id), 0.1, 0, 0.9, 0);
}

qwl::BOOL CNetworkEthernetPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  // A newly created dialog has empty controls, so clearing the flag makes the next activation read
  // again.
  m_valuesRead = false;
  return qwl::TRUE;
}

void CNetworkEthernetPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Text(pDX, IDC_ETH_MAC, m_macText);
  qwl::DDX_Text(pDX, IDC_ETH_HOST, m_hostNameText);
  qwl::DDX_Control(pDX, IDC_ETH_MODE, m_cbMode);
}

void CNetworkEthernetPP::Read(corvel::CZqvReceiverMate& mate) {
  // Each value has its own IfPresent, so a refused MAC address does not stop the host name or the
  // mode from being read.
  if (!IfPresent([&] { m_macText = pellard::MAC2String(pellard::String2MAC(mate.GetMacAddress()), L'-', 1); })) {
    EnableDlgItem(IDC_ETH_MAC_LABEL, false);
    EnableDlgItem(IDC_ETH_MAC, false);
  }
  if (!IfPresent([&] { m_hostNameText = mate.GetHostName(); })) {
    EnableDlgItem(IDC_ETH_HOST_LABEL, false);
    EnableDlgItem(IDC_ETH_HOST, false);
  }
  const corvel::mate::PARAM& row = corvel::mate::P::IpMode;
  pellard::ustring modeText;
  if (IfPresent([&] { modeText = mate.GetValueText(row); })) {
    // The mode arrives as text and is mapped back to its table value; an unknown text gives null,
    // hence no preselection.
    const corvel::zqv::VALUE_ENTRY* entry = row.table->FindByText(modeText);
    FillTableCombo(m_cbMode, *row.table, entry ? std::optional<int>(entry->value) : std::nullopt);
    ShowDlgItem(IDC_ETH_MODE_LABEL, true);
    ShowDlgItem(IDC_ETH_MODE, true);
    m_modeShown = true;
  }
}

qwl::BOOL CNetworkEthernetPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  if (!m_valuesRead) {
    UpdateData(qwl::FALSE);  // binds the list
    WithMate(kNetworkEthernetPPSource, kLineRead, EOnFailure::EndSheet, [this](auto& mate) { Read(mate); });
    // Read changed only the text members; without this copy, the UpdateData(TRUE) in OnKillActive
    // would replace them with the old control contents.
    UpdateData(qwl::FALSE);
    m_valuesRead = true;
  }
  return active;
}

qwl::BOOL CNetworkEthernetPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  return CTrackingPage::OnKillActive();
}

void CNetworkEthernetPP::OnOK() {
  if (!m_valuesRead) return;
  WriteOnOK(kNetworkEthernetPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    // GetCurSel is negative when nothing is selected. An unchanged selection is written too.
    if (m_modeShown && m_cbMode.GetCurSel() >= 0) mate.SetIpMode(GetComboValue(m_cbMode));
  });
}
